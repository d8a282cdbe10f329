#pragma once
// The approvals that let a waiting delivery go, and their withdrawals, asked
// of the server as operations of their own on the bill: 277 credit approval
// (失信审批), 278 its withdrawal, 292 price-limit approval (限价审批), 293 its
// withdrawal. The server checks the right, the state each starts from and the
// stock, and writes everything in one transaction, or nothing.

#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::sales_deliveries {

namespace DeliveryHandles {
inline constexpr int CreditApproval = 277;
inline constexpr int CancelCreditApproval = 278;
inline constexpr int PriceApproval = 292;
inline constexpr int CancelPriceApproval = 293;
} // namespace DeliveryHandles

// True when the server did it; false with its reason in `message`.
bool ReleaseDelivery(TADOConnection& connection, const QString& blNo, int handleNo, const QString& memo, QString& message);

} // namespace orvia::modules::sales_deliveries
