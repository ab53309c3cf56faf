/*
 * Builds a shell command from the generator's build-set path and the arguments, each in double
 * quotes, and returns std::system's status.
 */
#include "tests/datagen/data_generator.h"

#include <cstdlib>

namespace datagen_test {

int RunDataGenerator(const std::vector<std::string>& arguments) {
  std::string command = std::string("\"") + VOIDFALL_DATAGEN + "\"";
  for (const std::string& argument : arguments) command += " \"" + argument + "\"";
  return std::system(command.c_str());
}

}  // namespace datagen_test
