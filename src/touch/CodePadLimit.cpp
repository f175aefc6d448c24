#include "touch/CodePadLimit.h"

#include "touch/CodePadValue.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

namespace touch {
namespace {

class CodePadValidator : public QValidator {
public:
    CodePadValidator(bool phoneMode, QObject* parent) : QValidator(parent), m_phoneMode(phoneMode) {}

    State validate(QString& input, int&) const override {
        // The marks of a laid-out phone number stand only where a layout puts them: an opening bracket
        // first, a closing one after the area code (which may be empty), a blank or hyphen after digits.
        static const QRegularExpression phone(
            QRegularExpression::anchoredPattern(QStringLiteral("\\(?(?:[0-9]*\\)[ -]?)?(?:[0-9]+[ -]?)*")));
        static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*")));
        if (!(m_phoneMode ? phone : number).match(input).hasMatch())
            return Invalid;
        const auto digits = std::count_if(input.cbegin(), input.cend(), [](QChar c) { return c.isDigit(); });
        // Read at each check: the locale's phone length can change while the field stands.
        return digits <= CodePadMaxLength(m_phoneMode) ? Acceptable : Invalid;
    }

private:
    bool m_phoneMode;
};

} // namespace

void TakeOnlyWhatTheCodePadTakes(QLineEdit* edit, bool phoneMode) {
    edit->setValidator(new CodePadValidator(phoneMode, edit));
}

} // namespace touch
