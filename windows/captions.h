// The windows' own captions, each written once (UTF-8): titles, buttons, boxes and the title
// cards' lines. The texts the command line prints too (messages, result captions, reading
// names) are the core's (calculation/texts.h).
#pragma once

namespace captions {

// Shared by several windows.
inline constexpr char Year[] = "2013";
inline constexpr char ExitButton[] = "F10 - Выход";
// The line beneath the banner of both title cards, hidden by it.
inline constexpr char HiddenLine[] = "Балансировочный комплекс";

// The splash window.
inline constexpr char SplashTitle[] = "ООО Ротаргис";
inline constexpr char SplashProduct[] = "Балансировочный калькулятор";
inline constexpr char SplashEdition[] = "Демонстрационная версия " ROTEKAR_VERSION " Русская";
inline constexpr char SplashThreePlanes[] = "трёхплоскостной";
inline constexpr char SplashFullVersion1[] = "полная версия оснащается датчиками";
inline constexpr char SplashFullVersion2[] = "и измерительным блоком";
inline constexpr char SplashFullVersion3[] = "выполняющим все замеры";
inline constexpr char ContinueButton[] = "F9 - Продолжить";

// The about window.
inline constexpr char AboutTitle[] = "О программе";
inline constexpr char AboutProduct[] = "\" Тримон \"";
inline constexpr char AboutVersion[] = "версия " ROTEKAR_VERSION " Русская";
inline constexpr char AboutMaker[] = "разработано \"ООО \"Ротаргис\"";
inline constexpr char HelpButton[] = "F1 - Справка";

// The calculator window.
inline constexpr char CalculatorTitle[] = "Балансировочный калькулятор в 3-х плоскостях";
// The run boxes, runs 1-4.
inline constexpr const char* RunBoxes[] = {"Пуск 1 (без груза)", "Пуск 2 (Груз в плоскости 1)",
                                           "Пуск 3 (Груз в плоскости 2)",
                                           "Пуск 4 (Груз в плоскости 3)"};
inline constexpr char ResultBox[] = "Результат";
// What follows a reading's short name in its row label: "Vo1, ед.", "Fo1,град.".
inline constexpr char AmplitudeUnit[] = ", ед.";
inline constexpr char PhaseUnit[] = ",град.";
inline constexpr char ClearButton[] = "F8 - Очистить";
inline constexpr char CalculateButton[] = "F9 - Расчёт";

// The message window.
inline constexpr char MessageTitle[] = "Предупреждение !!!";
inline constexpr char OkButton[] = "OK";

} // namespace captions
