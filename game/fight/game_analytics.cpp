/*
 * Forwards to the default analytics client, looked up afresh on each call, so a client set up
 * later is used from then on.
 */
#include "game/fight/game_analytics.h"

#include "platform/services/analytics_client.h"

using Platform::AnalyticsClient;

void LogGameEvent(std::string_view name, const Platform::AnalyticsProperties& properties) {
    if (AnalyticsClient* client = AnalyticsClient::DefaultInstanceOrNull())
        client->LogEvent(name, properties);
}

std::string AnalyticsDeviceId() {
    AnalyticsClient* client = AnalyticsClient::DefaultInstanceOrNull();
    return client ? client->DeviceId() : std::string();
}
