#pragma once
// "资产卡片": one unit's registration, depreciation, use and disposal figures
// in one panel, read-only, and the unit's photos below it. Its original value, accumulated depreciation and
// net value are the unit's figures as the data server reads them for every
// reader. A system number without a unit shows an empty card.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <map>
#include <vector>

class QLineEdit;

namespace orvia::modules::assets {

class TTCD021Form;

class TTCD003_CardForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCD003_CardForm(QWidget* parent = nullptr);

    void LoadCard(const QString& sysNo);
    const QString& SysNo() const { return m_sysNo; }
    // The shown text of a card field ("SysNo", "PrimalValue", …).
    QString Shown(const QString& field) const;

    TADODataSet DataSetCard;
    QWidget* PanInfo = nullptr;
    QWidget* PanPhoto = nullptr;
    // The photos of the unit, a row of four to a page (made with the first card shown).
    TTCD021Form* Photos() const { return m_photos; }

    struct CardLine {
        const char* field;
        const char* label;
    };

protected:
    // A card of the lines (two to a row) read by the statement (its :SysNo bound); `figures`: the unit's
    // original value, accumulated depreciation and net value read from the data server.
    TTCD003_CardForm(QWidget* parent, const QString& caption, const std::vector<CardLine>& lines, const QString& select, bool figures);
    // The code the card's print templates are kept under.
    QString m_printCode = QStringLiteral("TCD002_1");

private:
    void EmbedPhotos();
    QString m_select;
    bool m_figures = true;
    TTCD021Form* m_photos = nullptr;
    QString m_sysNo;
    std::map<QString, QLineEdit*> m_edits;
};

} // namespace orvia::modules::assets
