/*
 * Builds the two-button purchase popup from a product's details and wraps it as a prompt callback,
 * which passes the player's answer handler on to the popup.
 */
#include "social/PurchaseSheet.h"

#include <cctype>

#include "q/QPopupManager.h"

namespace {
// The cast matters: std::isdigit is undefined for negative values, which a plain char can hold in
// non-ASCII text.
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string PurchaseSheet::groupThousands(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (!digit(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && digit(text[end])) ++end;
        const size_t n = end - i;
        // A decimal part, or digits already grouped, stay as they are.
        const bool fraction = i > 0 && (text[i - 1] == '.' || text[i - 1] == ',');
        for (size_t k = 0; k < n; ++k) {
            // A comma goes in wherever the digits left are a multiple of three. In "1234567" n is
            // 7, so commas precede k = 1 and k = 4, giving "1,234,567"; k > 0 keeps "100" from
            // starting with one.
            if (!fraction && k > 0 && (n - k) % 3 == 0) out += ',';
            out += text[i + k];
        }
        i = end;
    }
    return out;
}

// An empty title falls back to the product id, which is shown without grouping so that it stays
// exact.
PurchaseSheet::PurchaseSheet(const zem::ProductInfo& product, Answer answer)
    : AnswerPopup(product.title.empty() ? product.productId : groupThousands(product.title),
                  product.price.empty() ? "Development store" : product.price + " (development store)", "Buy", "Cancel",
                  std::move(answer)) {}

zem::PurchasePrompt PurchaseSheet::prompt() {
    return [](const zem::ProductInfo& product, std::function<void(bool)> answer) {
        QPopupManager::showPopup(std::make_shared<PurchaseSheet>(product, std::move(answer)));
    };
}
