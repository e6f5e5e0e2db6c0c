#pragma once

// Makes every built layout known to report building by its name.
void RegisterReportLayouts();
