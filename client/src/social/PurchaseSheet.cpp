#include "social/PurchaseSheet.h"

#include "q/QPopupManager.h"

PurchaseSheet::PurchaseSheet(const zem::ProductInfo& product, Answer answer)
    : AnswerPopup(product.title.empty() ? product.productId : product.title,
                  product.price.empty() ? "Development store" : product.price + " (development store)", "Buy", "Cancel",
                  std::move(answer)) {}

zem::PurchasePrompt PurchaseSheet::prompt() {
    return [](const zem::ProductInfo& product, std::function<void(bool)> answer) {
        QPopupManager::showPopup(std::make_shared<PurchaseSheet>(product, std::move(answer)));
    };
}
