#include "modules/ledger/openings/TOpeningRowsDialog.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

TOpeningRowsDialog::TOpeningRowsDialog(const Names& names, QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QString::fromLatin1(names.form));
    setCaption(QString::fromUtf8(names.caption));
    auto* layout = new QVBoxLayout(ClientArea());
    SubjectLabel = new QLabel(ClientArea());
    SubjectLabel->setObjectName(QStringLiteral("SubjectLabel"));
    layout->addWidget(SubjectLabel);
    Grid = new TDBGrid(ClientArea());
    Grid->setObjectName(QStringLiteral("Grid"));
    layout->addWidget(Grid, 1);
    TotalsLabel = new QLabel(ClientArea());
    TotalsLabel->setObjectName(QStringLiteral("TotalsLabel"));
    layout->addWidget(TotalsLabel);
    auto* buttons = new QHBoxLayout;
    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto* add = button(QStringLiteral("新增"), names.add);
    auto* remove = button(QStringLiteral("删除"), names.remove);
    auto* ok = button(QStringLiteral("确定"), "BitBtn1");
    auto* cancel = button(QString::fromUtf8(names.cancelText), "btnCancel");
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        if (!Rows.Active()) return;
        if (Rows.State() == dsEdit || Rows.State() == dsInsert) Rows.Post();
        Rows.Append();
    });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteRow(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Save()) setModalResult(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (mayLeave()) setModalResult(mrCancel);
    });
}

void TOpeningRowsDialog::DeleteRow()
{
    if (!Rows.Active() || Rows.IsEmpty()) return;
    if (Rows.State() == dsInsert) Rows.Cancel();
    else Rows.Delete();
    refreshTotals();
}

Currency TOpeningRowsDialog::money(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

QString TOpeningRowsDialog::shown(const Currency& c) { return formatFloat(QStringLiteral("#,##0.00"), c.toDouble()); }

QString TOpeningRowsDialog::TotalsText() const { return TotalsLabel->text(); }

bool TOpeningRowsDialog::saved(const std::function<void()>& save)
{
    try {
        save();
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::ledger
