#pragma once

#include "platform/scene/component.h"

/// The choice screen of skills; it carries no behaviour of its own.
class SkillChooseController : public Platform::Component {};
