#pragma once
#include "billing/BillingExtension.h"
#include "social/AnswerPopup.h"

// The development store's purchase sheet: the product, its price, "Buy" / "Cancel".
class PurchaseSheet : public AnswerPopup {
public:
    PurchaseSheet(const zem::ProductInfo& product, Answer answer);
    // A prompt for DevStore that shows this sheet.
    static zem::PurchasePrompt prompt();
};
