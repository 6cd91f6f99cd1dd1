/*
 * Answers the platform's locale queries from the program's own format and regional settings. Value
 * maps a query code to its text, translating date and time formats into the desktop platform's
 * pattern letters. GetLocaleInfoA copies that text, with its terminating zero, into the caller's
 * buffer, or gives the size needed when Count is 0. Any query code not handled in Value gets no
 * answer.
 */
#include "platform/core/locale_info.h"

#include "platform/core/date_time.h"
#include "platform/core/regional_settings.h"

#include <cstring>
#include <optional>

namespace platform::core {

namespace {

// The program's formats count months with m and minutes with n; the desktop's with M and m. '/'
// and ':' stand for the separators.
std::string DesktopDateFormat(const std::string& Format, char Separator) {
    std::string Result;
    // "dd/mm/yyyy" with separator '.' gives "dd.MM.yyyy".
    for (char C : Format)
        Result += C == 'm' ? 'M' : C == '/' ? Separator : C;
    return Result;
}

std::string DesktopTimeFormat(const std::string& Format, char Separator) {
    std::string Result;
    for (char C : Format)
        Result += C == 'n' ? 'm' : C == ':' ? Separator : C;
    return Result;
}

std::optional<std::string> Value(LCTYPE LCType) {
    const TFormatSettings& F = FormatSettings();
    const TRegionalSettings& R = RegionalSettings();
    // The twelve month codes are consecutive: LOCALE_SMONTHNAME1 + 2 reads LongMonthNames[2].
    if (LCType >= LOCALE_SMONTHNAME1 && LCType < LOCALE_SMONTHNAME1 + 12)
        return R.LongMonthNames[LCType - LOCALE_SMONTHNAME1];
    if (LCType >= LOCALE_SABBREVMONTHNAME1 && LCType < LOCALE_SABBREVMONTHNAME1 + 12)
        return R.ShortMonthNames[LCType - LOCALE_SABBREVMONTHNAME1];
    switch (LCType) {
    case LOCALE_SDECIMAL:
        return std::string(1, F.DecimalSeparator);
    case LOCALE_STHOUSAND:
        return std::string(1, F.ThousandSeparator);
    case LOCALE_SCURRENCY:
        return R.CurrencyString;
    case LOCALE_ICURRDIGITS:
        return std::to_string(R.CurrencyDecimals);
    case LOCALE_ICURRENCY:
        return std::to_string(R.CurrencyFormat);
    case LOCALE_INEGCURR:
        return std::to_string(R.NegCurrFormat);
    case LOCALE_SDATE:
        return std::string(1, F.DateSeparator);
    case LOCALE_STIME:
        return std::string(1, F.TimeSeparator);
    case LOCALE_SSHORTDATE:
        return DesktopDateFormat(F.ShortDateFormat, F.DateSeparator);
    case LOCALE_SLONGDATE:
        return DesktopDateFormat(R.LongDateFormat, F.DateSeparator);
    case LOCALE_S1159:
        return F.TimeAMString;
    case LOCALE_S2359:
        return F.TimePMString;
    case LOCALE_STIMEFORMAT:
        return DesktopTimeFormat(F.LongTimeFormat, F.TimeSeparator);
    case LOCALE_IFIRSTDAYOFWEEK:
        return std::to_string(R.FirstDayOfWeek);
    default:
        return std::nullopt;
    }
}

} // namespace

LCID GetThreadLocale() {
    // The same value whichever thread asks; Value ignores the locale anyway.
    return LOCALE_USER_DEFAULT;
}

int GetLocaleInfoA(LCID, LCTYPE LCType, char* Data, int Count) {
    const std::optional<std::string> Text = Value(LCType);
    // 0 reports failure, both for a code Value does not answer and for a negative Count.
    if (!Text || Count < 0) return 0;
    const int Needed = static_cast<int>(Text->size()) + 1;
    // A Count of 0 only asks for the size: a decimal separator "." needs 2 bytes, the character
    // and its zero.
    if (Count == 0) return Needed;
    // A buffer that is too small gets nothing, not a shortened text, and the call returns 0.
    if (Data == nullptr || Count < Needed) return 0;
    std::memcpy(Data, Text->c_str(), static_cast<std::size_t>(Needed));
    return Needed;
}

} // namespace platform::core
