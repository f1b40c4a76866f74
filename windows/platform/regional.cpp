#include "regional.h"

#include <QLocale>

namespace rotekar::platform {

namespace {

DecimalSymbol ReadSetting() {
    return DecimalSymbolFromSetting(QLocale::system().decimalPoint().toStdString());
}

DecimalSymbol& Symbol() {
    static DecimalSymbol symbol = ReadSetting();
    return symbol;
}

} // namespace

const DecimalSymbol& CurrentDecimalSymbol() {
    return Symbol();
}

void RereadDecimalSymbol() {
    Symbol() = ReadSetting();
}

} // namespace rotekar::platform
