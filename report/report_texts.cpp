#include "report_texts.h"

namespace rotekar::report {

std::string PageNumberText(int page, int total) {
    return "Страница " + std::to_string(page) + " из " + std::to_string(total);
}

} // namespace rotekar::report
