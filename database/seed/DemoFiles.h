#pragma once
// The files and remarks of the demo, for a new user to find on its bills and
// reports: three files on the December sales chain (one on the sales orders'
// kind as a whole), four remarks there by the seller and the stock keeper,
// and two files on the sales order report. They are stored by the procedures
// the windows store through, so that the windows read them as their own.

#include "database/schema/DemoCalendar.h"
#include "platform/db/drivers/Driver.h"

namespace orvia::seed {

namespace demofiles {
inline constexpr const char* OrderKind = "TBB001";
inline constexpr const char* Order = "XD2612100001"; // as written: the calendar moves it
inline constexpr const char* DeliveryKind = "TBC003";
inline constexpr const char* Delivery = "XH2612110001";
// The sales order report ("销售订单统计表") keeps its files under its log kind and no number.
inline constexpr const char* ReportKind = "TBB001";
} // namespace demofiles

void seedDemoFiles(db::Connection& connection, const schema::DemoCalendar& calendar);

} // namespace orvia::seed
