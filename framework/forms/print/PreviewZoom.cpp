/*
 * Fills a zoom combo box and applies the chosen entry to a print preview, using the item data as
 * the zoom code.
 */
#include "framework/forms/print/PreviewZoom.h"

#include <QComboBox>
#include <QPrintPreviewWidget>

namespace orvia {

void FillZoomBox(QComboBox& box)
{
    box.clear();
    // "200=200%" becomes the label "200%" with the value 200.
    for (const char* entry : {"300=300%", "200=200%", "100=100%", "50=50%", "20=20%", "10=10%", "-1=适合页宽", "-2=适合页高", "-3=适合整页"})
        box.addItem(QString::fromUtf8(entry).section(u'=', 1), QString::fromUtf8(entry).section(u'=', 0, 0).toInt());
    // Index 2 is the 100% entry, so this depends on the order above.
    box.setCurrentIndex(2);
}

void ApplyZoomEntry(QPrintPreviewWidget& preview, const QComboBox& box, int index)
{
    const int zoom = box.itemData(index).toInt();
    switch (zoom) {
    case -1: preview.fitToWidth(); break;
    case -2:
    case -3: preview.fitInView(); break;
    default:
        preview.setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview.setZoomFactor(zoom / 100.0);
        break;
    }
}

} // namespace orvia
