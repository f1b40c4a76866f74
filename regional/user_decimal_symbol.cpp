/*
 * Turns the decimal point of Qt's system locale into a DecimalSymbol.
 */
#include "user_decimal_symbol.h"

#include <QLocale>
#include <QString>

namespace rotekar {

DecimalSymbol UserDecimalSymbol() {
    return DecimalSymbolFromSetting(QLocale::system().decimalPoint().toStdString());
}

} // namespace rotekar
