// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("bw_core_test_" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder as the launcher names it (wide, no trailing separator).
  std::wstring Dir() const { return path_.wstring(); }

  // Writes a file at a relative path with '/' separators, creating its folders.
  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(path_ / relative); }

  // The same for paths as the launcher names them, with backslashes (ASCII only).
  void Write(const wchar_t* launcherRelative, const std::string& bytes) const {
    Write(HostRelative(launcherRelative), bytes);
  }
  void MakeFolder(const wchar_t* launcherRelative) const { MakeFolder(HostRelative(launcherRelative)); }

 private:
  static std::string HostRelative(const wchar_t* launcherRelative) {
    std::string relative;
    for (const wchar_t* c = launcherRelative; *c != L'\0'; ++c) relative += *c == L'\\' ? '/' : static_cast<char>(*c);
    return relative;
  }

  std::filesystem::path path_;
};
