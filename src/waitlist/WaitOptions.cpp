/*
 * Reads an integer program option and returns the default when the stored value is 0 or the
 * conversion throws.
 */
#include "waitlist/WaitOptions.h"

#include "app/ProgramOptions.h"

namespace waitlist {

int IntegerOption(db::Connection& connection, const QString& name, int defaultValue) {
    try {
        const int value = app::options::getInteger(connection, name);
        return value != 0 ? value : defaultValue;
    } catch (const app::options::ConversionError&) {
        return defaultValue;
    }
}

} // namespace waitlist
