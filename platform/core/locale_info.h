#pragma once
// The locale values of the desktop by their numbers, as the class library's routines ask for
// them: the texts of the date, time, number and currency settings in force (FormatSettings and
// RegionalSettings), in the desktop's own notation of formats (M for a month, m for a minute).
// There is one locale, the user's: every locale id is answered with it.

#include <cstdint>
#include <string>

namespace platform::core {

using LCID = std::uint32_t;
using LCTYPE = std::uint32_t;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

inline constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;
inline constexpr LCTYPE LOCALE_SCURRENCY = 0x0014;
inline constexpr LCTYPE LOCALE_ICURRDIGITS = 0x0019;
inline constexpr LCTYPE LOCALE_ICURRENCY = 0x001B;
inline constexpr LCTYPE LOCALE_INEGCURR = 0x001C;
inline constexpr LCTYPE LOCALE_SDATE = 0x001D;
inline constexpr LCTYPE LOCALE_STIME = 0x001E;
inline constexpr LCTYPE LOCALE_SSHORTDATE = 0x001F;
inline constexpr LCTYPE LOCALE_SLONGDATE = 0x0020;
inline constexpr LCTYPE LOCALE_S1159 = 0x0028;
inline constexpr LCTYPE LOCALE_S2359 = 0x0029;
// Twelve in a row each, January first.
inline constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x0038;
inline constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x0044;
inline constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;
inline constexpr LCTYPE LOCALE_IFIRSTDAYOFWEEK = 0x100C;

// The locale of the running thread: the user's.
LCID GetThreadLocale();

// The value's text into Data, with a terminating zero, when Count is large enough; with Count 0
// only the length it needs (zero included). 0 for a value the locale does not give, or a Data
// too small.
int GetLocaleInfoA(LCID Locale, LCTYPE LCType, char* Data, int Count);

} // namespace platform::core
