#pragma once
// The sales forms over a demo account set on each backend: the modules' demo
// rows (companies, staff, customers, products and the sales orders with their
// deliveries) installed, the sales forms registered.

#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "framework/controls/TNavigateTreeView.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/sales/SalesModule.h"
#include "modules/sales/orders/TSalesOrderForm.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/interfaces/ValueListViewer.h"
#include "platform/ui/Edits.h"
#include "platform/ui/PopupCombo.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QFocusEvent>
#include <QRegularExpression>

namespace orvia::testing {

// The main window's field list as the data module fills it, while this lives.
struct ShownFieldList : IValueListViewer {
    explicit ShownFieldList(TvqDM& dm) : m_dm(dm) { dm.FieldValueViewer = this; }
    ~ShownFieldList() override { m_dm.FieldValueViewer = nullptr; }
    QStringList captions;
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void Clear() override { captions.clear(); }
    void AppendRow(const QString& key, const QString&) override { captions << key; }

private:
    TvqDM& m_dm;
};

class SalesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::sales::registerSalesModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
        // The sales order's optional pages are in use, as in the demo.
        dm->EnabledObjects = QStringLiteral("'1522','1538','1603','1610'");
    }
    double number(const QString& sqlText) { return scalar(sqlText).toDouble(); }
    // A new order of company 01 for customer 0001 on 1 February 2026.
    template <class Form>
    static bool newOrder(Form& form)
    {
        if (!form.Action(QStringLiteral("actAppend"))->Execute() || form.GetFormState() != FormStates::Append) return false;
        for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "0001"},
                                   {"RecManNo", "0003"}, {"OperationTypeNo", "XS01"}})
            type(form.datasetMaster, f, Variant(QString::fromLatin1(v)));
        type(form.datasetMaster, "OperationDt", Variant(DateTime::fromQDate(QDate(2026, 2, 1))));
        return true;
    }
    // The employee numbers a staff lookup offers, in order (the demo's are
    // four digits; names and codes are letters).
    static QString offeredStaff(const TPopupCombo& combo)
    {
        static const QRegularExpression number(QStringLiteral("^\\d{4}$"));
        QStringList keys;
        for (const QString& item : combo.Items())
            for (const QString& part : item.split(u'\t'))
                if (number.match(part.trimmed()).hasMatch()) keys << part.trimmed();
        keys.removeDuplicates();
        keys.sort();
        return keys.join(u' ');
    }
    // The rows every order window's query panel has, emptied; the business
    // days from `from` to `to` chosen.
    static void clearOrderQuery(modules::sales::TSalesOrderForm& q, QDate from, QDate to)
    {
        for (QLineEdit* edit : {q.QedtBillNo, q.QContractNo, q.QMemo}) edit->clear();
        q.RadioButton1->click();
        q.QdtFrom->setDate(from);
        q.QdtTo->setDate(to);
        for (TvqLookUpComboBox2* combo : {q.QComNo, q.Qcbbemp, q.QOperationTypeNo, q.QRecManNo, q.Qcbbcust, q.QDirectCustNo, q.QServiceChargeNo})
            combo->SetValue(QString());
        for (TRadioGroup* group : {q.QOrderState, q.SPRGroup}) group->setItemIndex(0);
        q.QDeptTree->ClearChecks();
    }
    // The list moved to the bill, its pages below follow it.
    template <class Form>
    static bool showListed(Form& form, const QString& billNo)
    {
        if (!form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(billNo))) return false;
        return QTest::qWaitFor([&] {
            return !form.TimerRefresh()->isActive() && form.datasetMaster.Active() &&
                   form.datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() == billNo;
        });
    }
    // Whether the page that is or holds the control is a visible tab.
    static bool shows(QTabWidget* pages, QWidget* control)
    {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i) == control || pages->widget(i)->isAncestorOf(control)) return pages->isTabVisible(i);
        return false;
    }
    // A department of the query panel's tree ticked.
    static void checkDepartment(TSigleNaviTreeView& tree, const char* no)
    {
        for (int n : tree.Nodes().itemOrder())
            if (tree.GetNodeValue(n) == QLatin1String(no)) tree.SetNodeChecked(n, true);
    }
    // The bill numbers a list shows, sorted and joined by blanks.
    static QString listedBills(TDataSet& list)
    {
        QStringList out;
        for (list.First(); !list.Eof(); list.Next()) out << list.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        out.sort();
        return out.join(u' ');
    }
    // The lookup taking or losing the focus.
    static void focus(QWidget& control, QEvent::Type type)
    {
        QFocusEvent event(type, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&control, &event);
    }
};

} // namespace orvia::testing
