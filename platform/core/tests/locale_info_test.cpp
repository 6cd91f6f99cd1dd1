/*
 * Checks that GetLocaleInfoA answers from the format and regional settings put in force by the
 * override objects, in the desktop API's notation, and that a buffer too short for the answer gets
 * nothing.
 */
#include "platform/core/locale_info.h"

#include "platform/core/date_time.h"
#include "platform/core/regional_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::core {
namespace {

// Asks once for the length, which includes the closing NUL, then fetches into a string of that
// size and drops the NUL; a length of 0 means the type has no answer.
std::string Info(LCTYPE Type) {
    const int Length = GetLocaleInfoA(LOCALE_USER_DEFAULT, Type, nullptr, 0);
    if (Length == 0) return "<none>";
    std::string Text(static_cast<std::size_t>(Length), '\0');
    EXPECT_EQ(GetLocaleInfoA(GetThreadLocale(), Type, Text.data(), Length), Length);
    EXPECT_EQ(Text.back(), '\0');
    Text.pop_back();
    return Text;
}

TEST(LocaleInfoTest, AnswersTheSettingsInForceInTheDesktopsNotation) {
    TFormatSettings Format;
    Format.ShortDateFormat = "dd/mm/yyyy";
    Format.DateSeparator = '.';
    Format.LongTimeFormat = "hh:nn:ss";
    Format.DecimalSeparator = ',';
    Format.ThousandSeparator = '.';
    FormatSettingsOverride FormatInForce(Format);
    TRegionalSettings Regional;
    Regional.CurrencyString = "EUR";
    // Index 2 is asked for below as LOCALE_SMONTHNAME1 + 2.
    Regional.LongMonthNames[2] = "Maerz";
    Regional.FirstDayOfWeek = 0;
    RegionalSettingsOverride RegionalInForce(Regional);
    // The desktop notation writes minutes as mm and months as MM. So hh:nn:ss becomes hh:mm:ss,
    // and dd/mm/yyyy with a '.' separator becomes dd.MM.yyyy.
    const struct {
        LCTYPE Type;
        const char* Text;
    } Cases[] = {
        {LOCALE_SSHORTDATE, "dd.MM.yyyy"},
        {LOCALE_SDATE, "."},
        {LOCALE_STIMEFORMAT, "hh:mm:ss"},
        {LOCALE_SDECIMAL, ","},
        {LOCALE_STHOUSAND, "."},
        {LOCALE_SCURRENCY, "EUR"},
        {LOCALE_SMONTHNAME1 + 2, "Maerz"},
        {LOCALE_SABBREVMONTHNAME1 + 11, "Dec"},
        {LOCALE_IFIRSTDAYOFWEEK, "0"},
        {LOCALE_ICURRDIGITS, "2"},
        {0x7777, "<none>"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Info(C.Type), C.Text) << C.Type;
}

TEST(LocaleInfoTest, ABufferTooSmallGetsNothing) {
    char Buffer[2] = {'x', 'x'};
    // A buffer too small for the answer makes the call return 0 and write nothing.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, Buffer, 1), 0);
    EXPECT_EQ(Buffer[0], 'x');
}

} // namespace
} // namespace platform::core
