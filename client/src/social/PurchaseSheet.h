#pragma once
#include "billing/BillingExtension.h"
#include "social/AnswerPopup.h"

// The development store's purchase sheet: the product, its price, "Buy" / "Cancel".
class PurchaseSheet : public AnswerPopup {
public:
    PurchaseSheet(const zem::ProductInfo& product, Answer answer);
    // A prompt for DevStore that shows this sheet.
    static zem::PurchasePrompt prompt();
    // "10000 chips" reads "10,000 chips"; digits after a point or a comma are left alone.
    static std::string groupThousands(const std::string& text);
};
