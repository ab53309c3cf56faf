#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

// A data home of its own for the best score file, removed with all it holds at the end.
class DataHome {
 public:
  DataHome() {
    char path[] = "/tmp/voidfall_data_home_XXXXXX";
    if (mkdtemp(path)) m_path = path;
  }
  ~DataHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  DataHome(const DataHome&) = delete;
  DataHome& operator=(const DataHome&) = delete;
  const std::string& Path() const { return m_path; }
  std::string BestFile() const { return m_path + "/voidfall/arcade-best"; }
  std::string Best() const {
    std::ifstream in(BestFile());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string m_path;
};
