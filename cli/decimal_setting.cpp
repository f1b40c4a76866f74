#include "decimal_setting.h"

#include <QLocale>
#include <QString>

namespace rotekar::cli {

DecimalSymbol UserDecimalSymbol() {
    return DecimalSymbolFromSetting(QLocale::system().decimalPoint().toStdString());
}

std::optional<DecimalSymbol> ExplicitDecimalSymbol(std::string_view text) {
    // The core's own rule decides what one character is; it answers "." for anything else,
    // so a text that does not come back unchanged was not a single character.
    DecimalSymbol symbol = DecimalSymbolFromSetting(text);
    if (symbol != text)
        return std::nullopt;
    return symbol;
}

} // namespace rotekar::cli
