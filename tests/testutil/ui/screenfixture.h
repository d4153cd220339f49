#pragma once

#include "testutil/dbfixture.h"
#include "testutil/ui/scriptedprompt.h"

/// A fresh database with the data module connected, and a scripted prompt that records every message the
/// screens show and answers their questions.
class ScreenFixture : public DbFixture
{
protected:
    PromptScope prompts;
};
