/*
 * Tests how a media clip tells its users of a rewind and of progress. With a current user set, a
 * rewind reaches only that user. With none set, progress reaches every user. A user may release
 * another during the rewind notice, and the released one is then not told. Clip is initialised in
 * its constructor so that AddUser accepts users. User counts its hooks and can release another
 * user from inside its rewind hook.
 */
#include "media/VZCMediaClip.h"

#include "script/VZCAction.h"
#include "tests/script/ScriptFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Clip : public VZCMediaClip {
public:
    // Init is needed first, since an uninitialised clip refuses users.
    Clip() : VZCMediaClip(kKindWave) { Init(VZCString("x"), 0); }
    VZCBool Load(VZCAction*) override { return 1; }
    VZCBool OnWaveDone(VZCMessageRecord*, VZCAction*) override { return 0; }
};

// Counts its media hooks; a user may release another from the clip.
class User : public VZCAction {
public:
    VZCBool Perform() override { return 1; }
    VZCBool OnMediaRewound() override {
        ++m_Rewound;
        if (m_Releases != nullptr)
            m_Clip->RemoveUser(m_Releases);
        return 1;
    }
    VZCBool OnMediaProgress() override {
        ++m_Progress;
        return 1;
    }
    int m_Rewound = 0, m_Progress = 0;
    Clip* m_Clip = nullptr;
    User* m_Releases = nullptr;
};

using VZCMediaClipHooksTest = ScriptFixture;

TEST_F(VZCMediaClipHooksTest, UsersHearOfRewindAndProgress) {
    Clip clip;
    User first, second;
    ASSERT_TRUE(clip.AddUser(&first));
    ASSERT_TRUE(clip.AddUser(&second));

    clip.SetCurrentUser(&second);
    EXPECT_TRUE(clip.NotifyUsersRewound());
    EXPECT_EQ(first.m_Rewound, 0);
    EXPECT_EQ(second.m_Rewound, 1);

    clip.SetCurrentUser(nullptr);
    EXPECT_TRUE(clip.NotifyUsersProgress());
    EXPECT_EQ(first.m_Progress, 1);
    EXPECT_EQ(second.m_Progress, 1);

    // The first user lets the second go while the users are told.
    first.m_Clip = &clip;
    first.m_Releases = &second;
    EXPECT_TRUE(clip.NotifyUsersRewound());
    EXPECT_EQ(first.m_Rewound, 1);
    // second was released before its turn, so its count stays 1.
    EXPECT_EQ(second.m_Rewound, 1);
}

} // namespace
