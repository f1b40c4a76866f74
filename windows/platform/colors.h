// The named colours the windows are described in.
#pragma once

#include <QColor>

namespace rotekar::platform {

inline const QColor clBlue{0, 0, 255};
inline const QColor clYellow{255, 255, 0};
inline const QColor clRed{255, 0, 0};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clLime{0, 255, 0};
inline const QColor clGray{128, 128, 128};
inline const QColor clOlive{128, 128, 0};
inline const QColor clSilver{192, 192, 192};

} // namespace rotekar::platform
