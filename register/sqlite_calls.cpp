/*
 * Wraps SQLite's C calls so that failures come back as values and resources are released by
 * destructors. A Statement is prepared, bound, stepped and then read by column; parameters count
 * from 1 and columns from 0. A Transaction begins in its constructor and is undone in its
 * destructor unless Commit succeeded.
 */
#include "register/sqlite_calls.h"

namespace rotekar::reg {

// Call it straight after the failing call: sqlite3_errmsg describes the connection's most recent
// one.
RegisterError SqliteError(sqlite3* db, std::string_view doing) {
    return RegisterError{std::string(doing) + ": " + sqlite3_errmsg(db)};
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

std::optional<RegisterError> Statement::Prepare(sqlite3* db, std::string_view sql) {
    db_ = db;
    // Lets a Statement be prepared again without leaking the earlier one; finalizing null does
    // nothing.
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK)
        return SqliteError(db, "cannot prepare a statement of the register");
    return std::nullopt;
}

void Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}
void Statement::Bind(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}
void Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary may be gone before Step.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}
void Statement::Bind(int index, std::nullopt_t) {
    sqlite3_bind_null(statement_, index);
}

int Statement::Step() {
    return sqlite3_step(statement_);
}
void Statement::Reset() {
    // A reset alone keeps the old bindings; clearing them turns a parameter left unbound into NULL
    // instead of the previous row's value.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t Statement::Integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}
double Statement::Real(int column) const {
    return sqlite3_column_double(statement_, column);
}
std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    if (text == nullptr)
        return {};
    // The byte count is asked for after the text, so it is the length of that UTF-8 form.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}
bool Statement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}
std::optional<double> Statement::OptionalReal(int column) const {
    if (IsNull(column))
        return std::nullopt;
    return Real(column);
}
std::optional<int> Statement::OptionalInteger(int column) const {
    if (IsNull(column))
        return std::nullopt;
    return static_cast<int>(Integer(column));
}

std::optional<RegisterError> Execute(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is copied before SQLite's buffer is freed.
        RegisterError error{message != nullptr ? message : sqlite3_errmsg(db)};
        sqlite3_free(message);
        return error;
    }
    return std::nullopt;
}

// Autocommit is off exactly while a transaction is open, which selects the savepoint.
Transaction::Transaction(sqlite3* db) : db_(db), nested_(sqlite3_get_autocommit(db) == 0) {
    beginError_ = Execute(db_, nested_ ? "SAVEPOINT unit" : "BEGIN IMMEDIATE");
    if (beginError_)
        beginError_->message = "cannot begin writing to the register: " + beginError_->message;
    open_ = !beginError_;
}

Transaction::~Transaction() {
    if (!open_)
        return;
    if (nested_) {
        // ROLLBACK TO undoes the changes but keeps the savepoint, so RELEASE must follow to remove
        // it.
        Execute(db_, "ROLLBACK TO unit");
        Execute(db_, "RELEASE unit");
    } else {
        Execute(db_, "ROLLBACK");
    }
}

std::optional<RegisterError> Transaction::Commit() {
    auto error = Execute(db_, nested_ ? "RELEASE unit" : "COMMIT");
    // open_ stays true after a failed commit, so the destructor still rolls back.
    if (error) {
        error->message = "cannot commit to the register: " + error->message;
        return error;
    }
    open_ = false;
    return std::nullopt;
}

} // namespace rotekar::reg
