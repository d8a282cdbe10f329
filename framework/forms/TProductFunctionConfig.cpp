#include "framework/forms/TProductFunctionConfig.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "domain/switches/FieldControls.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>

namespace orvia {

namespace {

// The rows of one switch table for the product and form.
void forEachRow(TADOConnection& connection, const QString& table, const QString& columns, const QString& product,
                const QString& formsNo, const std::function<void(TDataSet&)>& each)
{
    TADODataSet ds;
    ds.SetConnection(&connection);
    ds.SetCommandText(QStringLiteral("SELECT %1 FROM %2 WHERE PrdNo = %3 AND FormsNo = %4")
                          .arg(columns, table, sql::quotedLiteral(product), sql::quotedLiteral(formsNo)));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) each(ds);
}

template <typename T>
T* childNamed(QObject& form, const QString& name)
{
    for (T* c : form.findChildren<T*>())
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

// The grid fields of the product's TAS181 rows of the form class, hidden.
void hideGridFields(QObject& form, TADOConnection& connection, const QString& product, const QString& formsNo)
{
    forEachRow(connection, QStringLiteral("TAS181"), QStringLiteral("TableNo, FieldNo"), product, formsNo,
               [&](TDataSet& row) {
                   TDBGrid* grid = childNamed<TDBGrid>(form, row.FieldByName(QStringLiteral("TableNo")).AsString().trimmed());
                   if (!grid) return;
                   if (TColumn* c = grid->Columns().FindColumnByField(row.FieldByName(QStringLiteral("FieldNo")).AsString().trimmed()))
                       c->SetVisible(false);
               });
}

} // namespace

void ApplyReportFieldSwitches(TvqRootForm& reportForm, TADOConnection& connection)
{
    if (TvqDM* dm = reportForm.DataModule())
        hideGridFields(reportForm, connection, PlainProductNo(dm->ProductNoList), TProductFunctionConfig::FormsNo(reportForm));
}

QString BuildHiddenFieldControlQuery() { return switches::HiddenFieldControlsSql(switches::FieldControlReading::Now); }

std::unique_ptr<TADODataSet> OpenReportHiddenControls(const QString& formsNo, TADOConnection& connection,
                                                      const QString& enabledObjects)
{
    // The enabled objects are numbers: anything else in the list is no object.
    QStringList enabled;
    for (const QString& value : QuotedListValues(enabledObjects)) {
        bool ok = false;
        const int objectNo = value.trimmed().toInt(&ok);
        if (ok) enabled << QString::number(objectNo);
    }
    if (enabled.isEmpty()) enabled << QStringLiteral("-1");
    const QString text =
        QStringLiteral("SELECT T.ComponentNo AS ComponentNo, 1 AS ContlType FROM TAS160 T WHERE T.FormsNo = :Forms "
                       "AND T.FormsType = '3' AND T.FieldContlNo IN (SELECT H.FieldContlNo FROM (") +
        BuildHiddenFieldControlQuery() +
        QStringLiteral(") H) UNION SELECT G.FieldNo, 1 FROM (SELECT GridNo, FieldNo, FieldChsName, "
                       "SUM(ISNULL(StopUseState, 0)) AS StopSum, SUM(CASE WHEN ObjectNo IN (%1) THEN 1 ELSE 0 END) AS EnabledCount "
                       "FROM TAS140 WHERE FormsNo = :Forms2 GROUP BY GridNo, FieldNo, FieldChsName) G "
                       "WHERE (G.StopSum = 0 AND G.EnabledCount = 0) OR (G.StopSum > 0 AND G.EnabledCount > 0)")
            .arg(enabled.join(u','));
    return bills::openRows(connection, text,
                           {{QStringLiteral("Forms"), Variant(formsNo)}, {QStringLiteral("Forms2"), Variant(formsNo)}});
}

QString TProductFunctionConfig::FormsNo(const QObject& form)
{
    return QString::fromLatin1(form.metaObject()->className()).section(QStringLiteral("::"), -1);
}

void HideTabPages(QTabWidget& tabs, const QStringList& pageNames)
{
    const int current = tabs.currentIndex();
    bool currentGone = false;
    for (int i = 0; i < tabs.count(); ++i) {
        QWidget* page = tabs.widget(i);
        const bool listed = std::any_of(pageNames.begin(), pageNames.end(), [&](const QString& n) {
            return n.compare(page->objectName(), Qt::CaseInsensitive) == 0 ||
                   n.compare(tabs.tabText(i), Qt::CaseInsensitive) == 0;
        });
        if (!listed) continue;
        tabs.setTabVisible(i, false);
        if (i == current) currentGone = true;
    }
    if (!currentGone) return;
    for (int i = tabs.count() - 1; i >= 0; --i)
        if (tabs.isTabVisible(i)) {
            tabs.setCurrentIndex(i);
            return;
        }
}

void ResetFunctionConfig(TvqRootForm& form, TADOConnection& connection)
{
    const QString formsNo = TProductFunctionConfig::FormsNo(form);
    auto rowsOf = [&](const QString& text, const bills::SqlArgs& args, const std::function<void(TDataSet&)>& each) {
        auto rows = bills::openRows(connection, text, args);
        for (rows->First(); !rows->Eof(); rows->Next()) each(*rows);
    };
    const bills::SqlArgs byForm{{QStringLiteral("Forms"), Variant(formsNo)}};
    QStringList pages;
    rowsOf(QStringLiteral("SELECT SepPagesNo FROM TAS116 WHERE FormsNo = :Forms"), byForm,
           [&](TDataSet& row) { pages << row.Fields(0).AsString().trimmed(); });
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (pages.contains(tabs->widget(i)->objectName(), Qt::CaseInsensitive)) tabs->setTabVisible(i, true);
    rowsOf(QStringLiteral("SELECT ComponentNo, ContlType FROM TAS117 WHERE FormsNo = :Forms"), byForm, [&](TDataSet& row) {
        const QString name = row.Fields(0).AsString().trimmed();
        const bool enable = row.Fields(1).AsString().trimmed() == u"2";
        if (QWidget* w = childNamed<QWidget>(form, name)) {
            if (enable) w->setEnabled(true);
            else w->show();
        } else if (QAction* a = childNamed<QAction>(form, name)) {
            if (enable) a->setEnabled(true);
            else a->setVisible(true);
        }
    });
    rowsOf(QStringLiteral("SELECT GridNo, FieldNo FROM TAS118 WHERE FormsNo = :Forms"), byForm, [&](TDataSet& row) {
        if (TDBGrid* grid = childNamed<TDBGrid>(form, row.Fields(0).AsString().trimmed()))
            if (TColumn* c = grid->Columns().FindColumnByField(row.Fields(1).AsString().trimmed())) c->SetVisible(true);
    });
    if (form.ObjectNo == 0) return;
    QStringList marks;
    rowsOf(QStringLiteral("SELECT COALESCE(TAS112.ButtonMark, TAQ003.ButtonMark) FROM TAS119 "
                          "LEFT OUTER JOIN TAQ003 ON TAQ003.HandleNo = TAS119.HandleNo "
                          "LEFT OUTER JOIN TAS112 ON TAS112.ObjectNo = TAS119.ObjectNo AND TAS112.HandleNo = TAS119.HandleNo "
                          "WHERE TAS119.ObjectNo = :Obj"),
           {{QStringLiteral("Obj"), Variant(form.ObjectNo)}},
           [&](TDataSet& row) {
               for (const QString& m : row.Fields(0).AsString().split(u',', Qt::SkipEmptyParts)) marks << m.trimmed();
           });
    for (TActionList* list : form.findChildren<TActionList*>())
        for (QAction* a : list->actions())
            if (!a->objectName().isEmpty() && marks.contains(a->objectName(), Qt::CaseInsensitive)) a->setVisible(true);
}

bool IsActionInButtonMarks(const QString& actionName, TDataSet& handles)
{
    const QString name = u',' + actionName.trimmed().toUpper() + u',';
    for (handles.First(); !handles.Eof(); handles.Next()) {
        QString marks = handles.FieldByName(QStringLiteral("ButtonMark")).AsString().toUpper();
        marks.remove(u' ');
        if (QString(u',' + marks + u',').contains(name)) return true;
    }
    return false;
}

void HideSwitchedOffActions(QObject& form, TDataSet& handles)
{
    for (TActionList* list : form.findChildren<TActionList*>())
        for (QAction* a : list->actions())
            if (!a->objectName().isEmpty() && IsActionInButtonMarks(a->objectName(), handles)) a->setVisible(false);
}

QList<QPair<QString, QString>> OpenHiddenFieldsOfForm(const QString& formsNo, TvqDM& dm)
{
    QList<QPair<QString, QString>> fields;
    forEachRow(dm.DBConn, QStringLiteral("TAS181"), QStringLiteral("TableNo, FieldNo"), PlainProductNo(dm.ProductNoList), formsNo,
               [&](TDataSet& row) {
                   fields.append({row.FieldByName(QStringLiteral("TableNo")).AsString().trimmed(),
                                  row.FieldByName(QStringLiteral("FieldNo")).AsString().trimmed()});
               });
    return fields;
}

void ApplyProductComponentSwitches(TvqRootForm& form, TADOConnection& connection)
{
    TvqDM* dm = form.DataModule();
    if (!dm) return;
    const QString product = PlainProductNo(dm->ProductNoList);
    const QString formsNo = TProductFunctionConfig::FormsNo(form);
    forEachRow(connection, QStringLiteral("TAS182"), QStringLiteral("ComponentNo, ContlType"), product, formsNo,
               [&](TDataSet& row) {
                   const QString name = row.FieldByName(QStringLiteral("ComponentNo")).AsString().trimmed();
                   const bool hide = row.FieldByName(QStringLiteral("ContlType")).AsString().trimmed() == u"1";
                   if (QWidget* w = childNamed<QWidget>(form, name)) {
                       if (hide)
                           w->hide();
                       else
                           w->setEnabled(false);
                   } else if (QAction* a = childNamed<QAction>(form, name)) {
                       if (hide)
                           a->setVisible(false);
                       else
                           a->setEnabled(false);
                   }
               });
}

void TProductFunctionConfig::ApplyFunctionConfig(TvqRootForm& form, TADOConnection& connection)
{
    TvqDM* dm = form.DataModule();
    if (!dm) return;
    const QString product = PlainProductNo(dm->ProductNoList);
    const QString formsNo = FormsNo(form);

    QStringList pages;
    forEachRow(connection, QStringLiteral("TAS180"), QStringLiteral("PagesNo"), product, formsNo,
               [&](TDataSet& row) { pages << row.FieldByName(QStringLiteral("PagesNo")).AsString().trimmed(); });
    if (!pages.isEmpty())
        for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) HideTabPages(*tabs, pages);

    ApplyProductComponentSwitches(form, connection);

    hideGridFields(form, connection, product, formsNo);

    // The operations switched off for the products on the form's object.
    if (form.ObjectNo != 0) {
        TADODataSet handles;
        handles.SetConnection(&connection);
        OpenProductDisabledHandles(handles, QString::number(form.ObjectNo));
        if (!handles.IsEmpty()) HideSwitchedOffActions(form, handles);
    }
}

} // namespace orvia
