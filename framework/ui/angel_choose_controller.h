#pragma once

#include "platform/scene/component.h"

/// The choice screen of angels; it carries no behaviour of its own.
class AngelChooseController : public Platform::Component {};
