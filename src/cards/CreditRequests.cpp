// The tags of the credit actions, added after the common tags of a card request.
#include "cards/CardServices.h"

namespace cards {
namespace {

// Tag names used by several actions; RecordNo is also one of the tags maskSecrets masks.
const QString kFrequency = QStringLiteral("Frequency");
const QString kRecordNo = QStringLiteral("RecordNo");

} // namespace

QString CardServices::CreateCustomerCode() const {
    // Ten digits of local time, two each for year, month, day, hour and minute, so requests made
    // in the same minute get the same code.
    return LocalNow().toString(QStringLiteral("yyMMddHHmm"));
}

void CardServices::AddCreditTags(CardTransaction& t) {
    // Sale, pre-auth and bar-tab start share the sale tags, and post-auth and bar-tab end share
    // the post-auth tags. Any other action adds no credit tags here.
    switch (t.ActionCode) {
    case CardAction::Sale:
    case CardAction::PreAuth:
    case CardAction::BarTabStart:
        DoSale(t);
        break;
    case CardAction::Return:
        DoReturn(t);
        break;
    case CardAction::VoidSale:
        DoVoidSale(t);
        break;
    case CardAction::PostAuth:
    case CardAction::BarTabEnd:
        DoPostAuth(t);
        break;
    case CardAction::VoidReturn:
        DoVoidReturn(t);
        break;
    case CardAction::GratuityAdjust:
        DoTipAdjustment(t);
        break;
    case CardAction::PurchaseAdjust:
        DoPurchaseAdjustment(t);
        break;
    case CardAction::AuthOnly:
        DoAuthOnly(t);
        break;
    case CardAction::ZeroAuth:
        DoZeroAuth(t);
        break;
    default:
        break;
    }
}

void CardServices::AddFrequencyAndRecordNo(const CardTransaction& t) {
    m_xmlRequest.addTagPair(kFrequency, t.FrequencyAsString());
    // With no token the word "RecordNumberRequested" is sent instead, and maskSecrets keeps that
    // word readable in logs.
    m_xmlRequest.addTagPair(kRecordNo, t.Token.isEmpty() ? QStringLiteral("RecordNumberRequested") : t.Token);
}

void CardServices::AddAmounts(std::initializer_list<std::pair<const char*, Money>> amounts) {
    // The amounts go inside one Amount element in the order the caller lists them.
    m_xmlRequest.addLine(QStringLiteral("<Amount>"));
    for (const auto& [tag, amount] : amounts)
        m_xmlRequest.addTagPair(QString::fromLatin1(tag), amount.toText());
    m_xmlRequest.addLine(QStringLiteral("</Amount>"));
}

void CardServices::AddDuplicateOverride(const CardTransaction& t) {
    if (t.ForceDuplicate)
        m_xmlRequest.addTagPair(QStringLiteral("Duplicate"), QStringLiteral("Override"));
}

void CardServices::DoSale(CardTransaction& t) {
    // Read once; this EMV choice decides below whether the Authorize, Gratuity, AVS and CVV tags
    // are sent.
    const bool emv = m_useEmvThisTrans;
    m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.InvoiceNumber);
    m_xmlRequest.addTagPair(QStringLiteral("PartialAuth"), QStringLiteral("Allow"));
    AddDuplicateOverride(t);
    // Only processor tokens send Frequency and RecordNo on a sale; with no token yet, the request
    // asks for a new record number.
    if (m_tokenType == cards::TokenType::Processor)
        AddFrequencyAndRecordNo(t);
    m_xmlRequest.addLine(QStringLiteral("<Amount>"));
    m_xmlRequest.addTagPair(QStringLiteral("Purchase"), t.PurchaseAmount.toText());
    // Non-EMV pre-auth and bar-tab start authorize the full purchase amount; a plain sale sends
    // Purchase alone.
    if (!emv && (t.ActionCode == CardAction::PreAuth || t.ActionCode == CardAction::BarTabStart))
        m_xmlRequest.addTagPair(QStringLiteral("Authorize"), t.PurchaseAmount.toText());
    // Gratuity is sent only on EMV: "Prompt" when the device is to ask, otherwise the amount when
    // it is not zero. A non-EMV sale never carries a gratuity here.
    if (emv && t.PromptForGratuity)
        m_xmlRequest.addTagPair(QStringLiteral("Gratuity"), QStringLiteral("Prompt"));
    else if (emv && !t.GratuityAmount.isZero())
        m_xmlRequest.addTagPair(QStringLiteral("Gratuity"), t.GratuityAmount.toText());
    if (!t.TaxAmount.isZero())
        m_xmlRequest.addTagPair(QStringLiteral("Tax"), t.TaxAmount.toText());
    m_xmlRequest.addLine(QStringLiteral("</Amount>"));
    // The generated code is written back into the transaction, so the caller and later steps see
    // the code that was sent.
    if (t.CustomerCode.isEmpty())
        t.CustomerCode = CreateCustomerCode();
    m_xmlRequest.addLine(QStringLiteral("<TranInfo>"));
    m_xmlRequest.addTagPair(QStringLiteral("CustomerCode"), t.CustomerCode);
    m_xmlRequest.addLine(QStringLiteral("</TranInfo>"));
    // An EMV sale stops here, so no address or CVV tags follow.
    if (emv)
        return;
    // The AVS element is added only when a street or postal code is known. CVVData is passed to
    // addTagPair on every non-EMV sale, empty or not.
    if (!t.CardStreet.isEmpty() || !t.CardPostalCode.isEmpty()) {
        m_xmlRequest.addLine(QStringLiteral("<AVS>"));
        m_xmlRequest.addTagPair(QStringLiteral("Address"), t.CardStreet, true);
        m_xmlRequest.addTagPair(QStringLiteral("Zip"), t.CardPostalCode, true);
        m_xmlRequest.addLine(QStringLiteral("</AVS>"));
    }
    m_xmlRequest.addTagPair(QStringLiteral("CVVData"), t.CardCVV, true);
}

void CardServices::DoReturn(CardTransaction& t) {
    const bool processorTokens = m_tokenType == cards::TokenType::Processor;
    AddDuplicateOverride(t);
    m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.InvoiceNumber);
    // With processor tokens, an EMV return always asks for a new record number, whatever token the
    // transaction holds, and sends Purchase alone.
    if (m_useEmvThisTrans) {
        if (processorTokens) {
            m_xmlRequest.addTagPair(kFrequency, t.FrequencyAsString());
            m_xmlRequest.addTagPair(kRecordNo, QStringLiteral("RecordNumberRequested"));
        }
        AddAmounts({{"Purchase", t.PurchaseAmount}});
        return;
    }
    // With processor tokens, Internet merchants send no Frequency or RecordNo on a non-EMV return.
    if (processorTokens && t.MIDType != MerchantType::Internet)
        AddFrequencyAndRecordNo(t);
    // With processor tokens the gratuity is folded into Purchase: 20.00 plus a 3.00 tip is
    // returned as 23.00. Other token types send 20.00.
    AddAmounts({{"Purchase", processorTokens ? t.PurchaseAmount + t.GratuityAmount : t.PurchaseAmount}});
}

void CardServices::DoVoidSale(CardTransaction& t) {
    const bool emv = m_useEmvThisTrans;
    const bool processorTokens = m_tokenType == cards::TokenType::Processor;
    // The name depends on HaveToken for the current token type; the branches below compare it with
    // "VoidSale" and "VoidSaleByRecordNo".
    const QString actionName = t.ActionCodeName(m_tokenType);
    if (emv)
        m_xmlRequest.addTagPair(QStringLiteral("TranType"), t.TransactionType());
    // With processor tokens and no reference number from the reply, the invoice number is sent;
    // every other case sends the reference number.
    if (processorTokens && t.ReferenceNumber.isEmpty())
        m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.InvoiceNumber);
    else
        m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.ReferenceNumber, true);
    // Authorization data go only with processor tokens, or with no tokens when the name is plain
    // "VoidSale", and then only if at least one of the three values is present.
    const bool tokensAllowTranInfo =
        processorTokens || (m_tokenType == cards::TokenType::None && actionName == QLatin1String("VoidSale"));
    if (tokensAllowTranInfo &&
        (!t.AuthorizationCode.isEmpty() || !t.AcqReferenceNumber.isEmpty() || !t.ProcessData.isEmpty())) {
        // On EMV the same tags are sent without the TranInfo wrapper.
        if (!emv)
            m_xmlRequest.addLine(QStringLiteral("<TranInfo>"));
        m_xmlRequest.addTagPair(QStringLiteral("AuthCode"), t.AuthorizationCode, true);
        m_xmlRequest.addTagPair(QStringLiteral("AcqRefData"), t.AcqReferenceNumber, true);
        // ProcessData is left out of non-EMV voids that do not use processor tokens.
        if (processorTokens || emv)
            m_xmlRequest.addTagPair(QStringLiteral("ProcessData"), t.ProcessData, true);
        if (!emv)
            m_xmlRequest.addLine(QStringLiteral("</TranInfo>"));
    }
    if (emv) {
        if (actionName == QLatin1String("VoidSaleByRecordNo")) {
            if (m_tokenType == cards::TokenType::CardServer) {
                m_xmlRequest.addTagPair(QStringLiteral("PartialAuth"), QStringLiteral("Allow"));
                m_xmlRequest.addTagPair(kRecordNo, t.Token, true);
                m_xmlRequest.addTagPair(QStringLiteral("AuthCode"), t.AuthorizationCode, true);
                m_xmlRequest.addTagPair(QStringLiteral("AcqRefData"), t.AcqReferenceNumber, true);
            }
        }
        // Every EMV void carries Frequency and RecordNo, with the token or the request word when
        // the token is empty. It also keeps the gratuity as its own amount instead of adding it to
        // Purchase.
        AddFrequencyAndRecordNo(t);
        m_xmlRequest.addLine(QStringLiteral("<Amount>"));
        m_xmlRequest.addTagPair(QStringLiteral("Purchase"), t.PurchaseAmount.toText());
        if (!t.GratuityAmount.isZero())
            m_xmlRequest.addTagPair(QStringLiteral("Gratuity"), t.GratuityAmount.toText());
        m_xmlRequest.addLine(QStringLiteral("</Amount>"));
        return;
    }
    // A non-EMV void follows the return's rule for processor tokens. With card-server tokens it
    // sends the token as RecordNo when voiding by record number.
    if (processorTokens && t.MIDType != MerchantType::Internet)
        AddFrequencyAndRecordNo(t);
    if (m_tokenType == cards::TokenType::CardServer && actionName == QLatin1String("VoidSaleByRecordNo")) {
        m_xmlRequest.addTagPair(kFrequency, t.FrequencyAsString());
        m_xmlRequest.addTagPair(kRecordNo, t.Token, true);
    }
    // Same folding as a return: with processor tokens, Purchase is the purchase plus the gratuity.
    AddAmounts({{"Purchase", processorTokens ? t.PurchaseAmount + t.GratuityAmount : t.PurchaseAmount}});
}

void CardServices::DoPostAuth(CardTransaction& t) {
    AddDuplicateOverride(t);
    m_xmlRequest.addTagPair(QStringLiteral("PartialAuth"), QStringLiteral("Allow"));
    // A post-auth names the earlier authorization by its reference number, not by the invoice.
    m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.ReferenceNumber);
    // Here RecordNo comes before Frequency and carries the token as it is, without the
    // "RecordNumberRequested" substitute.
    if (m_tokenType == cards::TokenType::Processor) {
        m_xmlRequest.addTagPair(kRecordNo, t.Token);
        m_xmlRequest.addTagPair(kFrequency, t.FrequencyAsString());
    }
    m_xmlRequest.addLine(QStringLiteral("<Amount>"));
    m_xmlRequest.addTagPair(QStringLiteral("Purchase"), t.PurchaseAmount.toText());
    // Purchase and Authorize are both the purchase amount; gratuity and tax are added only when
    // not zero.
    m_xmlRequest.addTagPair(QStringLiteral("Authorize"), t.PurchaseAmount.toText());
    if (!t.GratuityAmount.isZero())
        m_xmlRequest.addTagPair(QStringLiteral("Gratuity"), t.GratuityAmount.toText());
    if (!t.TaxAmount.isZero())
        m_xmlRequest.addTagPair(QStringLiteral("Tax"), t.TaxAmount.toText());
    m_xmlRequest.addLine(QStringLiteral("</Amount>"));
    // As in a sale, a missing customer code is generated and kept on the transaction.
    if (t.CustomerCode.isEmpty())
        t.CustomerCode = CreateCustomerCode();
    m_xmlRequest.addLine(QStringLiteral("<TranInfo>"));
    m_xmlRequest.addTagPair(QStringLiteral("AuthCode"), t.AuthorizationCode);
    m_xmlRequest.addTagPair(QStringLiteral("AcqRefData"), t.AcqReferenceNumber);
    m_xmlRequest.addTagPair(QStringLiteral("CustomerCode"), t.CustomerCode, true);
    m_xmlRequest.addLine(QStringLiteral("</TranInfo>"));
}

void CardServices::DoVoidReturn(CardTransaction& t) {
    m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.ReferenceNumber);
    m_xmlRequest.addTagPair(QStringLiteral("AuthCode"), t.AuthorizationCode);
    // On EMV, record-number tags are sent only when the name is "VoidReturnByRecordNo", and
    // TranType only with processor tokens.
    if (m_useEmvThisTrans) {
        if (t.ActionCodeName(m_tokenType) == QLatin1String("VoidReturnByRecordNo")) {
            if (m_tokenType == cards::TokenType::Processor)
                m_xmlRequest.addTagPair(QStringLiteral("TranType"), t.TransactionType());
            m_xmlRequest.addTagPair(QStringLiteral("PartialAuth"), QStringLiteral("Allow"));
            m_xmlRequest.addTagPair(kFrequency, t.FrequencyAsString());
            m_xmlRequest.addTagPair(kRecordNo, t.Token);
        }
    } else if (m_tokenType == cards::TokenType::Processor) {
        AddFrequencyAndRecordNo(t);
    }
    // TranInfo is added only when both the acquirer reference and the process data are known; if
    // only one is known, neither is sent.
    if (!t.AcqReferenceNumber.isEmpty() && !t.ProcessData.isEmpty()) {
        m_xmlRequest.addLine(QStringLiteral("<TranInfo>"));
        m_xmlRequest.addTagPair(QStringLiteral("AcqRefData"), t.AcqReferenceNumber);
        m_xmlRequest.addTagPair(QStringLiteral("ProcessData"), t.ProcessData);
        m_xmlRequest.addLine(QStringLiteral("</TranInfo>"));
    }
    AddAmounts({{"Purchase", t.PurchaseAmount}});
}

void CardServices::DoTipAdjustment(CardTransaction& t) {
    const bool emv = m_useEmvThisTrans;
    const QString actionName = t.ActionCodeName(m_tokenType);
    // EMV tip adjustments send no duplicate override.
    if (!emv)
        AddDuplicateOverride(t);
    m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.ReferenceNumber);
    AddAmounts({{"Purchase", t.PurchaseAmount}, {"Gratuity", t.GratuityAmount}});
    // An EMV tip adjustment sends a fixed set of tags after the amounts and stops; none of them
    // depends on the token type.
    if (emv) {
        m_xmlRequest.addTagPair(QStringLiteral("TranType"), t.TransactionType());
        m_xmlRequest.addTagPair(QStringLiteral("AuthCode"), t.AuthorizationCode);
        m_xmlRequest.addTagPair(QStringLiteral("PartialAuth"), QStringLiteral("Allow"));
        m_xmlRequest.addTagPair(kRecordNo, t.Token);
        m_xmlRequest.addTagPair(kFrequency, t.FrequencyAsString());
        m_xmlRequest.addTagPair(QStringLiteral("AcqRefData"), t.AcqReferenceNumber);
        m_xmlRequest.addTagPair(QStringLiteral("ProcessData"), t.ProcessData);
        return;
    }
    if (m_tokenType == cards::TokenType::Processor) {
        AddFrequencyAndRecordNo(t);
    } else if (m_tokenType == cards::TokenType::CardServer) {
        m_xmlRequest.addTagPair(kFrequency, t.FrequencyAsString());
        if (actionName == QLatin1String("AdjustByRecordNo"))
            m_xmlRequest.addTagPair(kRecordNo, t.Token, true);
    }
    const bool plainAdjust = actionName == QLatin1String("Adjust");
    // Example: an "AdjustByRecordNo" with an acquirer reference but no authorization code sends no
    // TranInfo. A plain "Adjust" with the same data sends TranInfo carrying the reference.
    if (!t.AuthorizationCode.isEmpty() || (!t.AcqReferenceNumber.isEmpty() && plainAdjust)) {
        m_xmlRequest.addLine(QStringLiteral("<TranInfo>"));
        m_xmlRequest.addTagPair(QStringLiteral("AuthCode"), t.AuthorizationCode, true);
        if (plainAdjust)
            m_xmlRequest.addTagPair(QStringLiteral("AcqRefData"), t.AcqReferenceNumber, true);
        m_xmlRequest.addLine(QStringLiteral("</TranInfo>"));
    }
}

void CardServices::DoPurchaseAdjustment(CardTransaction& t) {
    AddDuplicateOverride(t);
    m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.ReferenceNumber);
    // The original authorized amount goes first, then the new purchase and gratuity.
    AddAmounts({{"OriginalAuthorized", t.OriginalAuthorizedAmount},
                {"Purchase", t.PurchaseAmount},
                {"Gratuity", t.GratuityAmount}});
    // Without processor tokens, RecordNo is sent only when the name is "AdjustByRecordNo".
    if (m_tokenType == cards::TokenType::Processor)
        AddFrequencyAndRecordNo(t);
    else if (t.ActionCodeName(m_tokenType) == QLatin1String("AdjustByRecordNo"))
        m_xmlRequest.addTagPair(kRecordNo, t.Token, true);
    // TranInfo needs both the acquirer reference and the authorization code.
    if (!t.AcqReferenceNumber.isEmpty() && !t.AuthorizationCode.isEmpty()) {
        m_xmlRequest.addLine(QStringLiteral("<TranInfo>"));
        m_xmlRequest.addTagPair(QStringLiteral("AuthCode"), t.AuthorizationCode);
        m_xmlRequest.addTagPair(QStringLiteral("AcqRefData"), t.AcqReferenceNumber);
        m_xmlRequest.addLine(QStringLiteral("</TranInfo>"));
    }
}

void CardServices::DoAuthOnly(CardTransaction& t) {
    m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.InvoiceNumber);
    // Authorize repeats the purchase amount, as a non-EMV pre-auth does.
    AddAmounts({{"Purchase", t.PurchaseAmount}, {"Authorize", t.PurchaseAmount}});
}

void CardServices::DoZeroAuth(CardTransaction& t) {
    m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.InvoiceNumber);
    // A default Money value goes as the purchase amount, with the invoice number as reference.
    AddAmounts({{"Purchase", Money()}});
}

} // namespace cards
