/*
 * Builds the empty shell of a preview window: a grey client area, a white panel inside it and a
 * frameless scroll area that fills the panel. The constructor does all the work and puts no widget
 * into the scroll area, which stays blank until a caller supplies one.
 */
#include "framework/forms/query/TvqQueryViewDlg.h"

#include "framework/forms/DialogParts.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia {

TvqQueryViewDlg::TvqQueryViewDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqQueryViewDlg"));
    setWindowTitle(QStringLiteral("vqQueryViewDlg"));
    QWidget* client = ClientArea();
    client->setMinimumSize(532, 394);
    // Grey frames of 16 pixels above and below and 9 at the sides round the white middle.
    dialogparts::setGround(client, QColor(0xED, 0xED, 0xED));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(9, 16, 9, 16);
    qureymain = dialogparts::whitePanel(client, QStringLiteral("qureymain"));
    layout->addWidget(qureymain, 1);
    auto* inner = new QVBoxLayout(qureymain);
    inner->setContentsMargins(0, 0, 0, 0);
    FQueryPanShow = new QScrollArea(qureymain);
    FQueryPanShow->setObjectName(QStringLiteral("FQueryPanShow"));
    FQueryPanShow->setFrameShape(QFrame::NoFrame);
    // Base is the palette role behind entry fields, normally white, so the scroll area blends with
    // the panel.
    FQueryPanShow->setBackgroundRole(QPalette::Base);
    inner->addWidget(FQueryPanShow);
}

} // namespace orvia
