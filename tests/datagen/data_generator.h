#pragma once

#include <string>
#include <vector>

namespace datagen_test {

// Runs the data generator this build made, with the given arguments (each passed as one word);
// returns its exit status, 0 on success.
int RunDataGenerator(const std::vector<std::string>& arguments);

}  // namespace datagen_test
