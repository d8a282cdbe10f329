#pragma once
// The import dialogs' tests over a seeded account set, logged in as the
// ordinary operator, with the sample orders and receipt: a dialog is set up
// as a receipt's import action does and shown, the condition pop-up of its
// first show confirmed.

#include "tests/forms/FormsFixture.h"
#include "tests/imports/SampleImportKinds.h"

#include "framework/data/datamodules/Permission.h"
#include "framework/forms/import/TvqImportDialog.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>

namespace orvia::testing {

class ImportTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The sample tables number their rows themselves on either backend.
        samples::createImportKinds([this](const QString& text) {
            direct(isPg() ? QString(text).replace(QStringLiteral("INTEGER PRIMARY KEY"), QStringLiteral("SERIAL PRIMARY KEY")) : text);
        });
        ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), LoginAccepted);
        ASSERT_EQ(dm->LoginInfo.LoginID, 2);
    }

    // Sets the dialog up as a receipt's import action does and shows it, the
    // condition pop-up of the first show confirmed.
    void open(TvqImportDialog& dlg, samples::SampleReceipt& receipt)
    {
        dlg.setDataModule(dm.get());
        samples::configureOrderImport(dlg, receipt);
        show(dlg);
    }
    void show(TvqImportDialog& dlg)
    {
        dlg.Initialize();
        dlg.PrepareImport();
        dlg.SetSourceBlKindNo(QStringLiteral("TST004"));
        showConfirmingPopup(dlg);
    }
    static void showConfirmingPopup(TvqImportDialog& dlg)
    {
        QTimer::singleShot(0, &dlg, [&dlg] {
            if (TvqDialog* popup = dlg.ConditionPopup()) popup->setModalResult(mrOk);
        });
        dlg.show();
        QApplication::processEvents();
    }

    static QStringList column(TDataSet& ds, const char* field)
    {
        QStringList out;
        const TBookmark at = ds.GetBookmark();
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QString::fromLatin1(field)).AsString();
        if (at) ds.GotoBookmark(at);
        return out;
    }

    static QStringList amounts(TDataSet& ds, const char* field)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) out << QString::number(ds.FieldByName(QString::fromLatin1(field)).AsFloat());
        return out;
    }

    // A click into the check cell of a row of the detail grid.
    static void clickCheck(TDBGrid* grid, int row, const QString& field = QStringLiteral("check"))
    {
        int col = -1;
        for (int i = 0; i < grid->gridModel()->columnCount(); ++i)
            if (const TColumn* c = grid->gridModel()->column(i); c && c->FieldName() == field) col = i;
        ASSERT_GE(col, 0);
        const QRect cell = grid->visualRect(grid->gridModel()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};


} // namespace orvia::testing
