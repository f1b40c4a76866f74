#include "texts.h"

namespace rotekar {

std::string ReadingShortName(ReadingKind kind, int plane) {
    return (kind == ReadingKind::Amplitude ? "Vo" : "Fo") + std::to_string(plane);
}

std::string ReadingName(int position) {
    const ReadingPosition reading = ReadingAt(position);
    return ReadingShortName(reading.kind, reading.plane) + ", пуск " + std::to_string(reading.run);
}

std::string PlaneCaption(int plane) {
    return std::string(PlaneWord) + std::to_string(plane);
}

std::string UnreadableMessage(std::string_view readingName) {
    return "Неверно задан " + std::string(readingName);
}

std::string NegativeMessage(std::string_view readingName) {
    return UnreadableMessage(readingName) + " !!!";
}

std::string UnreadableReadingMessage(int position) {
    return UnreadableMessage(ReadingName(position));
}

std::string NegativeReadingMessage(int position) {
    return NegativeMessage(ReadingName(position));
}

} // namespace rotekar
