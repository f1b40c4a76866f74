/*
 * Passes the system locale's decimal point, as UTF-8 text, to DecimalSymbolFromSetting.
 */
#include "options/decimal_setting.h"

#include <QLocale>
#include <QString>

namespace rotekar::cli {

DecimalSymbol UserDecimalSymbol() {
    return DecimalSymbolFromSetting(QLocale::system().decimalPoint().toStdString());
}

} // namespace rotekar::cli
