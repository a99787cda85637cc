#pragma once

namespace Vorn {

/// Test-only: returns the framework's process-wide state to how a fresh process starts: an
/// empty event table, no singleton instances, no SingleGO names, no MainManager. The system
/// never calls it; its tables live as long as the process.
void ResetFrameworkForTests();

}  // namespace Vorn
