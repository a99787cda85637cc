#pragma once

#include <string>
#include <string_view>

#include "platform/services/analytics_event.h"

/// Logs a product-analytics event on the client's default instance, the one the game manager
/// set up; without a client (a run without services) nothing is logged.
void LogGameEvent(std::string_view name, const Platform::AnalyticsProperties& properties = {});
/// The analytics client's device identifier; empty without a client.
std::string AnalyticsDeviceId();
