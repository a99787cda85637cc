#pragma once

#include "platform/scene/component.h"

/// A choice screen over a collection list; it carries no behaviour of its own.
class ChooseFromCollectionUI : public Platform::Component {};
