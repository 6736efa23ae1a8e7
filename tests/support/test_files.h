// Reading files in tests, and the fixtures of tests/data.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace corvinalis::test {

// Loads test files whole into strings, with fixture names resolved against the directory that the
// build sets in CORVINALIS_TEST_DATA_DIR.
inline std::filesystem::path test_data_path(const std::string& name) {
  return std::filesystem::path(CORVINALIS_TEST_DATA_DIR) / name;
}

inline std::string read_file_bytes(const std::filesystem::path& path) {
  // Binary mode keeps the bytes unchanged; a file that cannot be opened reads as empty.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string read_test_data(const std::string& name) { return read_file_bytes(test_data_path(name)); }

}  // namespace corvinalis::test
