/*
 * Maps a CardAction to its request code, token code, readable description and type group through a
 * table indexed by the enum's number.
 */
#include "cards/CardAction.h"

#include <array>

namespace cards {
namespace {

struct ActionNames {
    const char* name;
    const char* tokenName; // null: the same name with a token
    const char* description;
};

// Entry i belongs to the action numbered i, so the table follows the enum's order. A new action
// needs its entry at its number and a larger size. Entry 0 holds None's empty texts.
constexpr std::array<ActionNames, 26> kActions = {{
    {"", nullptr, ""},
    {"Sale", "SaleByRecordNo", "Credit Sale"},
    {"Return", "ReturnByRecordNo", "Credit Return"},
    {"VoidSale", "VoidSaleByRecordNo", "Credit Void Sale"},
    {"PreAuth", "PreAuthByRecordNo", "Credit PreAuth"},
    {"PreAuthCapture", "PreAuthCaptureByRecordNo", "Credit PreAuth Capture"},
    {"VoidReturn", "VoidReturnByRecordNo", "Credit Void Return"},
    {"Adjust", "AdjustByRecordNo", "Credit Tip Adjust"},
    {"Adjust", "AdjustByRecordNo", "Credit Purchase Adjust"},
    {"AuthOnly", nullptr, "Credit Auth Only"},
    {"ZeroAuth", nullptr, "Credit Zero Auth"},
    {"PreAuth", nullptr, "Bar Tab Start"},
    {"PreAuthCapture", "PreAuthCaptureByRecordNo", "Bar Tab End"},
    {"BatchSummary", nullptr, "Batch Summary"},
    {"BatchClose", nullptr, "Batch Close"},
    {"Balance", nullptr, "Gift Card Balance"},
    {"NoNSFSale", nullptr, "Gift Card Sale"},
    {"Issue", nullptr, "Gift Card Issue"},
    {"Return", nullptr, "Gift Card Return"},
    {"Reload", nullptr, "Gift Card Reload"},
    {"VoidIssue", nullptr, "Gift Card Void Issue"},
    {"VoidReturn", nullptr, "Gift Card Void Return"},
    {"VoidReload", nullptr, "Gift Card Void Reload"},
    {"VoidSale", nullptr, "Gift Card Void Sale"},
    {"GetPrePaidStripe", nullptr, "Get Prepaid Stripe"},
    {"GetSignature", nullptr, "Get Signature"},
}};

const ActionNames& namesOf(CardAction action) {
    const auto index = static_cast<std::size_t>(action);
    // A number no action has, for example one read back from the log, falls back to entry 0, which
    // gives empty texts.
    return index < kActions.size() ? kActions[index] : kActions[0];
}

} // namespace

QString actionCodeName(CardAction action, bool haveToken) {
    const ActionNames& names = namesOf(action);
    // The token name applies only when the record has a token and the entry defines one. For
    // example, PreAuth (4) with a token gives "PreAuthByRecordNo", while BarTabStart (11) still
    // gives "PreAuth".
    return QString::fromLatin1(haveToken && names.tokenName ? names.tokenName : names.name);
}

QString actionCodeDescription(CardAction action) {
    return QString::fromLatin1(namesOf(action).description);
}

QString transactionType(CardAction action) {
    // The groups follow the numbers: 1–12 Credit, 13–14 Batch, 15–24 PrePaid and 25 Other.
    // GetPrepaidStripe (24) counts as PrePaid although isGiftAction excludes it. None and unknown
    // numbers give empty.
    const int code = static_cast<int>(action);
    if (code >= 1 && code <= 12)
        return QStringLiteral("Credit");
    if (isBatchAction(action))
        return QStringLiteral("Batch");
    if (code >= 15 && code <= 24)
        return QStringLiteral("PrePaid");
    if (action == CardAction::GetSignature)
        return QStringLiteral("Other");
    return QString();
}

} // namespace cards
