/*
 * Formats MIDI bytes as hex text for a monitor: a raw message as a space-led run with a space
 * after every byte, and an event as its status and two data bytes.
 */
#include "app/monitor_lines.h"

#include "model/editing/text_routines.h"

namespace app {

namespace {

void AppendHex(std::string& line, std::uint8_t byte) {
    line += model::HexString({&byte, 1}, 1);
}

} // namespace

std::string MonitorMessageLine(std::span<const std::uint8_t> bytes) {
    std::string line = " ";
    line.reserve(1 + 3 * bytes.size());
    for (std::uint8_t byte : bytes) {
        AppendHex(line, byte);
        line += ' ';
    }
    return line;
}

// Unlike the message line, this one has no leading or trailing space, and the event's three bytes
// are always shown, whatever the status.
std::string MonitorMidiLine(const midi::TMyMidiEvent& event) {
    std::string line;
    AppendHex(line, event.Status);
    line += ' ';
    AppendHex(line, event.Data1);
    line += ' ';
    AppendHex(line, event.Data2);
    return line;
}

} // namespace app
