// One register file opened for reading and writing: checked before anything is written to
// it, brought forward to this program's schema, in WAL mode with a busy timeout and foreign
// keys on. A file written by a newer version, or one that is not a register, is refused
// with a message and left as it was.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "register/register_records.h"
#include "register/schema.h"

struct sqlite3;

namespace rotekar::reg {

// How long a write waits for another process's transaction before it gives up.
inline constexpr int BusyTimeoutMs = 5000;

// The open connection; closed when it goes.
class Register {
  public:
    explicit Register(sqlite3* db) : db_(db) {}
    ~Register();
    Register(Register&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    Register& operator=(Register&& other) noexcept;
    Register(const Register&) = delete;
    Register& operator=(const Register&) = delete;

    sqlite3* Handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// A missing or empty file becomes a new register.
Outcome<Register> OpenRegister(const std::string& path);
// The same with other steps: the tests bring a register forward with a step of their own.
Outcome<Register> OpenRegister(const std::string& path, std::span<const MigrationStep> steps);

// The schema version the register's file holds.
Outcome<int> SchemaVersion(Register& reg);

// $XDG_DATA_HOME/rotekar/register.sqlite, else ~/.local/share/rotekar/register.sqlite (an
// XDG_DATA_HOME that is empty or relative is ignored, as the base directory rules say); none
// without a home either.
std::optional<std::string> DefaultRegisterPath(const char* xdgDataHome, const char* home);
// From the environment.
std::optional<std::string> DefaultRegisterPath();

// Makes the folders above `path` that are missing (the default path's rotekar/).
std::optional<RegisterError> MakeFolderFor(const std::string& path);

} // namespace rotekar::reg
