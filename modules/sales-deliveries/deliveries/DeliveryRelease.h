#pragma once
// The submission of a delivery waiting for it (290 提交出货, on a refer day when
// given) and its withdrawal (291), and the approvals that let a waiting
// delivery go and their withdrawals, asked of the server as operations of
// their own on the bill: 277 credit approval
// (失信审批), 278 its withdrawal, 292 price-limit approval (限价审批), 293 its
// withdrawal. The server checks the right, the state each starts from and the
// stock, and writes everything in one transaction, or nothing.

#include "platform/core/Variant.h"

#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::sales_deliveries {

namespace DeliveryHandles {
inline constexpr int Submit = 290;
inline constexpr int CancelSubmit = 291;
inline constexpr int CreditApproval = 277;
inline constexpr int CancelCreditApproval = 278;
inline constexpr int PriceApproval = 292;
inline constexpr int CancelPriceApproval = 293;
} // namespace DeliveryHandles

// True when the server did it; false with its reason in `message`.
bool ReleaseDelivery(TADOConnection& connection, const QString& blNo, int handleNo, const QString& memo, QString& message,
                     const Variant& referDate = Variant::null());

} // namespace orvia::modules::sales_deliveries
