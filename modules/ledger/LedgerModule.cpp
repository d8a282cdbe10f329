/*
 * Fills the bill class registry with the ledger's forms, pairing each module code with the Qt
 * meta-object of a form class, and finally registers the voucher posters. Only addresses of static
 * meta-objects are passed, so no form is created here. Everything happens in one function, which
 * has to run before a ledger code is looked up in the registry.
 */
#include "modules/ledger/LedgerModule.h"

#include "framework/registry/BillClassRegistry.h"
#include "modules/ledger/accruals/TTCC026Form.h"
#include "modules/ledger/accruals/TTCC026_JTFYYEReport.h"
#include "modules/ledger/books/TTCC001_1Form.h"
#include "modules/ledger/books/TTCC002Form.h"
#include "modules/ledger/cashflow/TTCC002Form_Set.h"
#include "modules/ledger/chart/TTAF134Form.h"
#include "modules/ledger/closing/TAreaClosingForm.h"
#include "modules/ledger/closing/TTCC001MonthAccountForm.h"
#include "modules/ledger/common/TTAC059Form.h"
#include "modules/ledger/closing/TTCC004_3ExForm.h"
#include "modules/ledger/common/TTAC069Form.h"
#include "modules/ledger/currency/TTAC062Form.h"
#include "modules/ledger/currency/TTAC064Form.h"
#include "modules/ledger/chart/TTAF134_XJForm.h"
#include "modules/ledger/openings/TTCC003Form.h"
#include "modules/ledger/outaccount/TTCC012_bankrollFrm.h"
#include "modules/ledger/outaccount/OutAccountWindow.h"
#include "modules/ledger/posting/KindLinkForms.h"
#include "modules/ledger/posting/TCreateVoucher.h"
#include "modules/ledger/posting/TTAC031Form.h"
#include "modules/ledger/posting/TTCC007Form.h"
#include "modules/ledger/settings/TTAF133Form.h"
#include "modules/ledger/settings/TTAF135Form.h"
#include "modules/ledger/settings/TTAF138Form.h"
#include "modules/ledger/vouchers/TTCC001Check_AcountForm.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "modules/ledger/workingcapital/TReportAccountManageForm.h"

namespace orvia::modules::ledger {

// A class listed here needs its own Q_OBJECT; without it, staticMetaObject would be the inherited
// one and the code would stand for the base class. Qt can create an object from a meta-object only
// through a constructor marked Q_INVOKABLE. Three classes are entered under two codes each, so the
// number of codes is larger than the number of classes.
void registerLedgerModule()
{
    RegisterBillClass(QStringLiteral("TCC001"), &TTCC001Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC001_3"), &TTCC001Check_AcountForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF134"), &TTAF134Form::staticMetaObject);
    // The same class as for TAF134. A change to that form therefore shows under both codes, and
    // its type alone does not tell which code opened it.
    RegisterBillClass(QStringLiteral("TAF134_3"), &TTAF134Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF134_XJ"), &TTAF134_XJForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF133"), &TTAF133Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF135"), &TTAF135Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAF138"), &TTAF138Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC003"), &TTCC003Form::staticMetaObject);
    // This code and ZZ below do not resemble their class names, so search by code and not by class
    // when tracing where a form is opened.
    RegisterBillClass(QStringLiteral("KMMXZ"), &TTCC002Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("ZZ"), &TTCC001_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC004_1"), &TTCC001MonthAccountForm::staticMetaObject);
    // This class and several of the next ones have no header of their own name in the include
    // list; their declarations come in through the other headers included above.
    RegisterBillClass(QStringLiteral("TCC004"), &TTCC004_OperForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCZJ"), &TTCC004FundMonthAccountForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCFY"), &TTCC004ChargeMonthAccountForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC004_3"), &TTCC004_3ExForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC004_4"), &TTTCC004_4Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC004_2"), &TTCC004_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC004_5"), &TTCC004_5Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC062"), &TTAC062Form::staticMetaObject);
    // A second code for the form registered just above; the two entries differ in nothing but the
    // code.
    RegisterBillClass(QStringLiteral("TAC062_BX"), &TTAC062Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC064"), &TTAC064Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC026"), &TTCC026Form::staticMetaObject);
    // Entered in the same way as the bills, although its class is a report; its code carries a
    // Report prefix that the other codes here lack.
    RegisterBillClass(QStringLiteral("ReportTCC026_YE"), &TTCC026_JTFYYEReport::staticMetaObject);
    RegisterBillClass(QStringLiteral("ZCJGB"), &TReportAccountManageForm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC059"), &TTAC059Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC069"), &TTAC069Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC002"), &TTCC002Form_Set::staticMetaObject);
    // Shares its class with TCC002, so whatever sets the two apart cannot come from the class
    // registered.
    RegisterBillClass(QStringLiteral("TCC002_GJ"), &TTCC002Form_Set::staticMetaObject);
    // Business bills posted to vouchers: templates, links of kinds, the posting forms and "出账" on the bill forms.
    RegisterBillClass(QStringLiteral("TAC031"), &TTAC031Form::staticMetaObject);
    // TTAC016Form and TTAC017Form are two more classes without an include named after them.
    RegisterBillClass(QStringLiteral("TAC016"), &TTAC016Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TAC017"), &TTAC017Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC007_1"), &TTCC007_1Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC007_3"), &TTCC007_3Form::staticMetaObject);
    // The codes from TCC007_1 to TCC007_7 each have a class of their own with the same suffix,
    // though they are not listed in numerical order.
    RegisterBillClass(QStringLiteral("TCC007_2"), &TTCC007_2Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC007_4"), &TTCC007_4Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC007_5"), &TTCC007_5Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC007_6"), &TTCC007_6Form::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC007_7"), &TTCC007_7Form::staticMetaObject);
    // The suffixes of these three codes do not appear in the class names: TCC012_2 is the bankroll
    // form, plain TCC012 the sale form and TCC012_1 the stock form. Check the pairing here before
    // relying on a number.
    RegisterBillClass(QStringLiteral("TCC012_2"), &TTCC012_bankrollFrm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC012"), &TTCC012_SaleFrm::staticMetaObject);
    RegisterBillClass(QStringLiteral("TCC012_1"), &TTCC012_StockFrm::staticMetaObject);
    // Unlike the entries above, this call passes no code or class; what it registers is decided
    // inside that function.
    RegisterBillVoucherPosters();
}

} // namespace orvia::modules::ledger
