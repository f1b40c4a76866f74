#include "regional.h"

#include "user_decimal_symbol.h"

namespace rotekar::platform {

namespace {

DecimalSymbol& Symbol() {
    static DecimalSymbol symbol = UserDecimalSymbol();
    return symbol;
}

} // namespace

const DecimalSymbol& CurrentDecimalSymbol() {
    return Symbol();
}

void RereadDecimalSymbol() {
    Symbol() = UserDecimalSymbol();
}

} // namespace rotekar::platform
