#include "input_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rotekar::cli {

namespace {

InputText ReadAll(std::FILE* stream, const std::string& name) {
    std::string text;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        text.append(buffer, count);
    if (std::ferror(stream))
        return {std::nullopt, "cannot read " + name + ": " + std::strerror(errno)};
    return {std::move(text), {}};
}

} // namespace

InputText ReadInput(const std::optional<std::string>& fileName) {
    if (!fileName || *fileName == "-")
        return ReadAll(stdin, "standard input");

    std::FILE* stream = std::fopen(fileName->c_str(), "rb");
    if (stream == nullptr)
        return {std::nullopt, "cannot open " + *fileName + ": " + std::strerror(errno)};
    InputText input = ReadAll(stream, *fileName);
    std::fclose(stream);
    return input;
}

} // namespace rotekar::cli
