#pragma once
// A content file that cannot be used: names the file, the path inside it (a JSON pointer such
// as /ordinary/2/items/0/lane) and what was wrong; or, when no content could be found at all,
// where the game looked.

#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string path, const std::string& problem)
      : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + problem),
        file_(std::move(file)),
        path_(std::move(path)) {}
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

 private:
  std::string file_;
  std::string path_;
};
