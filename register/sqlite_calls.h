// The few SQLite C calls the register makes, each answering an error value with SQLite's
// own words: a prepared statement that finalizes itself, binding of plain values and
// optionals, and a transaction that rolls back unless committed.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "register/register_records.h"

namespace rotekar::reg {

RegisterError SqliteError(sqlite3* db, std::string_view doing);

class Statement {
  public:
    Statement() = default;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // None, or the error that kept `sql` from being prepared.
    std::optional<RegisterError> Prepare(sqlite3* db, std::string_view sql);

    void Bind(int index, std::int64_t value);
    void Bind(int index, int value) { Bind(index, static_cast<std::int64_t>(value)); }
    void Bind(int index, double value);
    void Bind(int index, std::string_view text);
    void Bind(int index, std::nullopt_t);
    template <class T> void Bind(int index, const std::optional<T>& value) {
        if (value)
            Bind(index, *value);
        else
            Bind(index, std::nullopt);
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    void Reset();

    std::int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;
    std::optional<double> OptionalReal(int column) const;
    std::optional<int> OptionalInteger(int column) const;

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// Runs statements without results; none, or the error.
std::optional<RegisterError> Execute(sqlite3* db, const std::string& sql);

// BEGIN IMMEDIATE (the write lock at once, so that the busy timeout applies rather than a
// later failure to upgrade), or a savepoint inside a transaction already open, so that a
// function writing alone and the same function inside an import both stay one unit.
class Transaction {
  public:
    explicit Transaction(sqlite3* db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    const std::optional<RegisterError>& BeginError() const { return beginError_; }
    std::optional<RegisterError> Commit();

  private:
    sqlite3* db_;
    bool nested_ = false;
    bool open_ = false;
    std::optional<RegisterError> beginError_;
};

} // namespace rotekar::reg
