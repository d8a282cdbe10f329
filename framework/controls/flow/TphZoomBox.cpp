/*
 * Snapshots an element's place and size, giving derived handle classes fixed starting values
 * during a drag.
 */
#include "framework/controls/flow/TphZoomBox.h"

#include "framework/controls/flow/TphElement.h"

namespace orvia::flow {

void TphZoomBox::startResize()
{
    m_left = m_element.left();
    m_top = m_element.top();
    m_width = m_element.width();
    m_height = m_element.height();
}

} // namespace orvia::flow
