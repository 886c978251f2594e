// One answer on a question page. Pressed, it shows whether it was the right
// answer or a wrong one and stays so; a wrong one is remembered in the quiz
// record's answer flags, so that it shows pressed and disabled when its page
// opens again, until the question is answered right. A click raises on_click,
// which the page turns into the quiz controller's right or wrong command.
#pragma once

#include "foundation/VZCString.h"
#include "graphics/VZCImage.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>

class VZCQuizButton : public VZCDisplayObject {
public:
    VZCQuizButton();
    ~VZCQuizButton() override;

    // The common record, then the normal, right, wrong and down picture
    // names (pooled), the right-answer flag and the answer index (16-bit). An
    // index outside 0 to 4 is logged and keeps no flag. 0 when cut short.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Without a normal or a right name nothing is loaded (1); else the four
    // pictures, 0 when one does not load. A flagged answer comes pressed and
    // Disabled.
    VZCBool AcquireResources() override;
    VZCBool ReleaseResources() override;
    // Normal until pressed; then the right or the wrong picture.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    // Stops the media and shows the down picture.
    VZCBool OnMouseDown(const VZCPoint& point) override;
    // The button is pressed for good; a wrong one sets its answer flag; inside
    // the rectangle on_click follows.
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    // The arrow while Disabled, else the button's cursor.
    VZCBool OnMouseMove(const VZCPoint& point) override;

    VZCBool IsPressed() const { return m_Pressed; }

    VZCImage m_NormalImage;
    VZCImage m_DownImage;
    VZCImage m_RightImage;
    VZCImage m_WrongImage;
    VZCString m_NormalName;
    VZCString m_RightName;
    VZCString m_WrongName;
    VZCString m_DownName;
    int16_t m_IsRight = 0;
    VZCBool m_Pressed = 0;
    int16_t m_AnswerIndex = 0;

private:
    // Loads the pictures when they are not there yet and have not failed.
    void EnsureImages();
    VZCBool m_LoadFailed = 0;
};
