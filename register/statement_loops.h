// The two shapes every statement of the register takes: one statement prepared once and run
// for each row of a list (bind the row, step), and one query bound once and read row by row.
// Each answers none or the error, with what was being done in the message.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

#include "register/sqlite_calls.h"

namespace rotekar::reg {

// For each of `rows`: bind(statement, row, index), then a step that must finish. `doing` is
// the text of a failure, or a function of the row that words it.
template <class Rows, class BindRow, class Doing>
std::optional<RegisterError> RunForEach(sqlite3* db, std::string_view sql, const Rows& rows,
                                        BindRow bindRow, const Doing& doing) {
    Statement statement;
    if (auto error = statement.Prepare(db, sql))
        return error;
    std::size_t index = 0;
    for (const auto& row : rows) {
        statement.Reset();
        bindRow(statement, row, index++);
        if (statement.Step() != SQLITE_DONE) {
            if constexpr (std::is_invocable_v<Doing, decltype(row)>)
                return SqliteError(db, doing(row));
            else
                return SqliteError(db, doing);
        }
    }
    return std::nullopt;
}

// bind(statement) once, then read(statement) for every row the query answers.
template <class Bind, class Read>
std::optional<RegisterError> ReadEach(sqlite3* db, std::string_view sql, Bind bind, Read read,
                                      std::string_view doing) {
    Statement statement;
    if (auto error = statement.Prepare(db, sql))
        return error;
    bind(statement);
    int step = SQLITE_ROW;
    while ((step = statement.Step()) == SQLITE_ROW)
        read(statement);
    if (step != SQLITE_DONE)
        return SqliteError(db, doing);
    return std::nullopt;
}

} // namespace rotekar::reg
