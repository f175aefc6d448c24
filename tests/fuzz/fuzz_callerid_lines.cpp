// Fuzz target: what a caller-ID server sends a station, its greeting first and then its replies, cut into
// lines as the station reads them.
#include "customers/CallerIdProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace customers;

namespace {

void check(bool holds) {
    if (!holds)
        std::abort();
}

// The longest legend: its words and a time cut for showing.
constexpr qsizetype kLongestLegend = 30 + kShownTimeChars + 3 + 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray received(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (bool greeting = true;; greeting = false) {
        // The socket shows the station no more than a line's worth at a time.
        const QByteArray shown = received.left(kMaxLineBytes);
        const LineCut cut = CutLine(shown);
        if (cut.Result != LineCut::Line) {
            check(cut.Result == LineCut::TooLong ? shown.size() == kMaxLineBytes && !shown.contains('\n')
                                                 : shown.size() < kMaxLineBytes && !shown.contains('\n'));
            return 0;
        }
        check(cut.Length <= kMaxLineBytes && cut.Length >= cut.Text.size() + 1 && !cut.Text.contains('\n'));
        check(cut.Length == cut.Text.size() + 1 ||
              (cut.Length == cut.Text.size() + 2 && shown[cut.Length - 2] == '\r'));
        if (greeting) {
            check(ShownGreeting(cut.Text).size() <= kShownGreetingChars + 3);
            const CallerIdGreeting parsed = ParseGreeting(cut.Text);
            for (const auto& legend : {parsed.YellowLegend, parsed.RedLegend, parsed.ClearLegend}) {
                check(!legend || parsed.Understood);
                check(!legend || legend->size() <= kLongestLegend);
            }
        }
        received.remove(0, cut.Length);
    }
}
