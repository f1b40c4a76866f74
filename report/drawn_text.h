// A job's own texts (the machine, the notes, a reading as typed) as the report draws them.
// What acts instead of showing (shown_text.h: controls, bidirectional overrides, invisible
// format characters) never reaches a page, the running header or the PDF's metadata, where
// a viewer, a file manager's preview or a terminal printing the title would act on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rotekar::report {

// How much of a job's texts the report shows, in bytes (cut at a character, with "…"). A
// member other than the notes is a name or a date: beyond a few lines it is cut, and so are
// its lines beyond the fourth joined into one. The notes flow over pages, up to a bound that
// keeps the layout's work a matter of seconds whatever the request holds (a request is read
// up to its own limit of 1 MiB); the report says when it cut them.
inline constexpr std::size_t JobMemberLimit = 256;
inline constexpr std::size_t JobMemberLineLimit = 4;
inline constexpr std::size_t NotesLimit = 64 * 1024;

// One line, for the title, the running header, the metadata and a table cell of one value:
// each line break (CR LF, CR, LF, VT, FF, NEL, U+2028, U+2029, a run of them counting as one)
// and each tab becomes one space; every other hidden character is left out; a byte that is
// not UTF-8 becomes U+FFFD. Spaces at either end are left out.
std::string OneLineText(std::string_view text);

// Lines, for the notes and a job member in the body: each line break becomes "\n" (CR LF
// and CR included, so that a text from any system breaks where it was typed); tabs and the
// rest as for one line. Past `lineLimit` lines the rest is joined onto the last with spaces.
std::string MultiLineText(std::string_view text, std::size_t lineLimit = std::string::npos);

} // namespace rotekar::report
