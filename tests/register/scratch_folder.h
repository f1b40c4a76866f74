// A folder of its own for each test, removed with everything in it when the test ends, and
// the few file helpers the register's tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "register/register_file.h"

namespace rotekar::reg::test {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "register-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot make a scratch folder";
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // The names of the files in the folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.insert(entry.path().filename().string());
        return names;
    }

  private:
    std::filesystem::path path_;
};

inline std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The register, or the test fails with the register's message.
inline Register Opened(const std::string& path) {
    auto opened = OpenRegister(path);
    if (auto* error = std::get_if<RegisterError>(&opened)) {
        throw std::runtime_error(error->message);
    }
    return std::move(std::get<Register>(opened));
}

template <class T> T Value(Outcome<T> outcome) {
    if (auto* error = std::get_if<RegisterError>(&outcome)) {
        throw std::runtime_error(error->message);
    }
    return std::move(std::get<T>(outcome));
}

template <class T> std::string ErrorOf(const Outcome<T>& outcome) {
    const auto* error = std::get_if<RegisterError>(&outcome);
    return error ? error->message : std::string();
}

} // namespace rotekar::reg::test
