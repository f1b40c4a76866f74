// Every text of rotekar-job the user reads, written once (UTF-8): the command line's lines
// and the window's titles, captions, tooltips, accessible names and messages. One vocabulary
// with the report and the manual (машина, плоскость коррекции, датчик, пробный груз, доводка).
#pragma once

namespace rotekar::jobwindow::texts {

// The command line.
inline constexpr char Program[] = "rotekar-job";
// Printed as it stands by PrintOut, so it ends in its own line break. The exit codes it lists
// repeat the JobExitCode values (0, 64, 65, 66, 73, 74) and must change with them.
inline constexpr char UsageText[] =
    "Использование: rotekar-job [--register РЕЕСТР]\n"
    "               rotekar-job [--register РЕЕСТР] --import ЗАДАНИЕ.json\n"
    "\n"
    "Окно балансировочного задания «Тримон»: машина из реестра, пуски, коррекция,\n"
    "контрольный пуск и отчёт. С --import окно не открывается: файл задания (запрос,\n"
    "который читают rotekar-calc и rotekar-report) добавляется в реестр, и программа\n"
    "завершается; дисплей для этого не нужен.\n"
    "\n"
    "  --register РЕЕСТР  файл реестра машин (по умолчанию\n"
    "                     $XDG_DATA_HOME/rotekar/register.sqlite)\n"
    "  --import ФАЙЛ      добавить задание из файла в реестр и выйти\n"
    "  --help             показать этот текст\n"
    "  --version          показать название и версию программы\n"
    "\n"
    "Коды завершения: 0 — готово; 64 — ошибка в командной строке; 65 — файл задания\n"
    "не является заданием или не даёт коррекции; 66 — файл задания не открывается или не\n"
    "читается; 73 — реестр нельзя использовать (не реестр, записан более новой версией,\n"
    "повреждён, нельзя создать его папку); 74 — ошибка чтения или записи реестра или\n"
    "стандартного вывода. Если задание не добавлено, реестр остаётся байт в байт прежним.\n";
inline constexpr char TryHelp[] = "Справка: rotekar-job --help.";
// The closing space is part of the text: the quoted argument is put straight after it, as with
// UnexpectedArgument.
inline constexpr char UnknownOption[] = "неизвестный ключ ";
inline constexpr char UnexpectedArgument[] = "лишний аргумент ";
// Starts with a colon since the option's name comes before it: "--register: нужно значение (имя
// файла)". EmptyValue is built the same way, while GivenTwice has the name after it.
inline constexpr char NeedsValue[] = ": нужно значение (имя файла)";
inline constexpr char EmptyValue[] = ": имя файла пустое";
inline constexpr char GivenTwice[] = "ключ задан дважды: ";
// Said only when --register is absent and no default path was found, which is why it points to
// that option.
inline constexpr char NoHome[] =
    "не найдена папка для реестра: не заданы ни XDG_DATA_HOME, ни HOME; укажите --register";
inline constexpr char CannotWriteOutput[] = "не удалось записать в стандартный вывод";

// The import's one line: "В реестр R добавлено задание № 3 машины «М» (место), машина новая."
inline constexpr char ImportedPrefix[] = "В реестр ";
inline constexpr char ImportedJob[] = " добавлено задание № ";
// Opens a quotation mark that ImportCommand closes after the machine's name; changing the marks
// means changing both places.
inline constexpr char ImportedOfMachine[] = " машины «";
// One of these two ends the import's line, after the place if there is one, hence the leading
// comma and the full stop.
inline constexpr char ImportedMachineAdded[] = ", машина добавлена в реестр.";
inline constexpr char ImportedMachineKnown[] = ", машина уже была в реестре.";

// Why an import added nothing.
inline constexpr char JobFileUnreadable[] = "файл задания не открывается или не читается";
inline constexpr char JobFileInvalid[] = "файл задания не принят";
// This and the next three stand between the register's path and the consequence, so they start in
// lower case and have no full stop.
inline constexpr char RegisterNotARegister[] =
    "это не реестр «Тримона» (не база данных SQLite или база другой программы)";
inline constexpr char RegisterNewer[] =
    "реестр записан более новой версией программы; эта версия его не открывает";
inline constexpr char RegisterDamaged[] = "реестр повреждён";
inline constexpr char RegisterFailed[] = "ошибка чтения или записи реестра";
// The import puts only the register's own message after it; the window puts WindowNotOpened in
// between.
inline constexpr char CannotMakeFolder[] = "не удалось создать папку реестра";
inline constexpr char NothingAdded[] = "ничего не добавлено, реестр не изменён";
inline constexpr char WindowNotOpened[] = "окно не открыто, реестр не изменён";
// In lower case because it follows the program's name on standard error; the window's error box
// raises the first letter itself.
inline constexpr char RegisterWord[] = "реестр ";

// The window.
inline constexpr char WindowTitle[] = "Тримон — балансировочное задание";
inline constexpr char StepListName[] = "Шаги задания";
inline constexpr char StepMachine[] = "Машина";
inline constexpr char StepRuns[] = "Пуски";
inline constexpr char StepCorrection[] = "Коррекция";
inline constexpr char StepCheckRun[] = "Контрольный пуск";
inline constexpr char StepReport[] = "Отчёт";
inline constexpr char StepFollowsMachine[] =
    "Этот шаг идёт после машины: выберите или добавьте машину, затем продолжайте";
// Key names from these five captions recur in UnsavedOnClose, NewCardTitle and UnsavedChanges, so
// a key that changes has to change there too.
inline constexpr char HelpButton[] = "F1 — Справка";
inline constexpr char SaveButton[] = "F2 — Сохранить";
inline constexpr char NextButton[] = "F5 — Дальше";
inline constexpr char CalculateButton[] = "F9 — Расчёт";
inline constexpr char CloseButton[] = "F10 — Закрыть";
inline constexpr char ManualNotFound[] =
    "Руководство пользователя (Rotekar_manual.pdf) не открылось: нет файла или программы "
    "для просмотра PDF";
inline constexpr char NothingToCalculate[] = "На этом шаге нечего рассчитывать";
inline constexpr char NoNextStep[] = "Следующий шаг ещё недоступен";
inline constexpr char ShortJobNeedsRuns[] =
    "Доводка по сохранённой таблице идёт на шаге «Пуски», а он в этой сборке окна ещё не "
    "подключён";
inline constexpr char RegisterLine[] = "Реестр: ";
inline constexpr char RegisterLineName[] = "Файл реестра машин";
inline constexpr char WindowStatusName[] = "Сообщение окна";
// Promises that a second F10 closes without saving, so the text holds only as long as the key
// behaves so.
inline constexpr char UnsavedOnClose[] =
    "В карточке машины есть несохранённые изменения: F2 — сохранить; F10 ещё раз — закрыть "
    "без них";
inline constexpr char NothingToSave[] = "На этом шаге нечего сохранять";

// The machine page.
inline constexpr char SearchLabel[] = "Поиск";
inline constexpr char SearchName[] = "Поиск машины по названию, месту и заказчику";
inline constexpr char MachineListName[] = "Машины реестра";
// Tabs part the captions, four columns here; their order has to match the order of the columns
// they head.
inline constexpr char MachineListColumns[] = "Машина\tМесто\tЗаказчик\tЗаданий";
inline constexpr char NewMachineButton[] = "Новая машина";
inline constexpr char CardTitle[] = "Карточка машины";
inline constexpr char NameLabel[] = "Название";
inline constexpr char PlaceLabel[] = "Место";
inline constexpr char CustomerLabel[] = "Заказчик";
inline constexpr char RotorMassLabel[] = "Масса ротора, кг";
inline constexpr char SpeedLabel[] = "Частота вращения, об/мин";
inline constexpr char GradeLabel[] = "Класс G (ISO 21940-11), мм/с";
inline constexpr char PlaneCountLabel[] = "Плоскостей коррекции";
inline constexpr char PlanesTitle[] = "Плоскости коррекции";
// The leading tab makes the first of four captions empty; without it each caption would move one
// column to the left.
inline constexpr char PlaneColumns[] = "\tРадиус, мм\tПозиций\tПробный груз, г";
// Reads on with a plane's number and one of the endings below: "Плоскость 2: пробный груз, г".
inline constexpr char PlaneWord[] = "Плоскость ";
inline constexpr char RadiusName[] = ": радиус установки груза, мм";
inline constexpr char PositionsName[] = ": число позиций (отверстий)";
inline constexpr char TrialName[] = ": пробный груз, г";
// The figure goes between this and GramsUnit, whose leading space parts them: "предложено 12 г".
inline constexpr char TrialSuggested[] = "предложено ";
inline constexpr char GramsUnit[] = " г";
// A job by its number in the register: "№ 12".
inline constexpr char JobNumber[] = "№ ";
inline constexpr char TrialUnknown[] =
    "Пробный груз предлагается, когда заданы масса ротора, частота вращения и радиус";
inline constexpr char SensorsLabel[] = "Датчики (через ;)";
// The list is parted by semicolons because a comma can be the decimal symbol: "1500,5; 3000" is
// two speeds.
inline constexpr char SpeedsLabel[] = "Частоты пусков, об/мин (через ;)";
inline constexpr char PhaseSenseLabel[] = "Фаза прибора";
inline constexpr char PhaseLag[] = "запаздывание";
inline constexpr char PhaseLead[] = "опережение";
inline constexpr char RotationLabel[] = "Вращение со стороны привода";
inline constexpr char RotationCw[] = "по часовой";
inline constexpr char RotationCcw[] = "против часовой";
inline constexpr char NotSaid[] = "не указано";
inline constexpr char SaveMachineButton[] = "Сохранить машину";
inline constexpr char Saved[] = "Машина сохранена в реестре";
// Ends in a colon and a space for a reason to follow; FixFields is whole by itself.
inline constexpr char NotSaved[] = "Машина не сохранена: ";
inline constexpr char FixFields[] = "Машина не сохранена: исправьте отмеченные поля";
inline constexpr char HistoryTitle[] = "История: вибрация до и после балансировки";
inline constexpr char HistoryColumns[] = "Задание\tДата\tСостояние\tДо\tПосле";
inline constexpr char HistoryName[] = "История заданий машины";
inline constexpr char HistoryPlotName[] = "График вибрации до и после по визитам";
// The plot draws this in the colour of its dots, so the ● serves as the legend's key. Each of the
// two captions has half the plot's width, which a longer text may overrun.
inline constexpr char HistoryBefore[] = "● до балансировки (пуск 1)";
inline constexpr char HistoryAfter[] = "● после (последний контрольный пуск)";
inline constexpr char HistoryNone[] = "Заданий по этой машине ещё не было";
inline constexpr char JobOpen[] = "открыто";
inline constexpr char JobClosed[] = "закрыто";
inline constexpr char NoFigure[] = "н.д.";
inline constexpr char TrimOffer[] = "Доводка по сохранённой таблице";
inline constexpr char TrimOfferNone[] = "Сохранённой таблицы влияния у этой машины нет";
// This and the next three make one line around their figures: "Таблица влияния задания № 7:
// плоскостей 3, показаний 6, дата …".
inline constexpr char TrimOfferTable[] = "Таблица влияния задания № ";
inline constexpr char TrimOfferPlanes[] = ": плоскостей ";
inline constexpr char TrimOfferReadings[] = ", показаний ";
inline constexpr char TrimOfferDate[] = ", дата ";
inline constexpr char ProblemSuffix[] = " — замечание";
inline constexpr char SuggestionName[] = ": пробный груз по правилу руководства";
inline constexpr char StoredTableName[] = "Сохранённая таблица влияния";
inline constexpr char NewCardTitle[] = "Новая машина: заполните карточку и нажмите F2";
inline constexpr char NotRead[] = "Не удалось прочитать реестр: ";
// Here repeating the choice discards the changes, as a second F10 does in UnsavedOnClose.
inline constexpr char UnsavedChanges[] =
    "В карточке есть несохранённые изменения: F2 — сохранить их; повторите выбор, чтобы "
    "отказаться от них";
inline constexpr char StatusLabelName[] = "Сообщение о машине";

// Why a field is refused.
inline constexpr char NeedName[] = "Введите название машины";
inline constexpr char NeedNumber[] = "Введите число (с запятой или точкой)";
inline constexpr char NeedPositive[] = "Число должно быть больше нуля";
// Refuses 0 as well as fractions such as 1,5.
inline constexpr char NeedWholePositive[] = "Введите целое число не меньше 1";
inline constexpr char NeedSpeeds[] =
    "Введите частоты через точку с запятой, каждая — число больше нуля";
// "A;;B" has an empty name between its semicolons, the case the words in brackets point at.
inline constexpr char NeedSensors[] = "Имя датчика не может быть пустым (лишняя точка с запятой)";
// Name and place count together: by this text the same name at another place is another machine.
inline constexpr char MachineTwice[] = "В реестре уже есть машина с этим названием и местом";

} // namespace rotekar::jobwindow::texts
