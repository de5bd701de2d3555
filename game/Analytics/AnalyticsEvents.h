#pragma once
// The catalogue of analytics events and parameter names, spelled once. Each sender
// adds its own parameters in the order listed here; the provider then adds "userID",
// "eventTime" and "sessionNumber".
namespace Quorvel::Analytics::AnalyticsEvents {

// Events.
inline constexpr const char* FirstOpen = "firstOpen";            // "language" (Android only)
inline constexpr const char* PlaytimeMin = "playtimeMin";        // "minutes", "total" (Android only)
inline constexpr const char* LicenceButton = "licenceButton";
inline constexpr const char* StartGame = "startGame";
inline constexpr const char* LevelStart = "levelStart";          // "sequentialLevel", "trueLevel"
inline constexpr const char* LevelComplete = "levelComplete";    // … , "executionTime"
inline constexpr const char* TimeOut = "timeOut";                // "sequentialLevel", "trueLevel"
inline constexpr const char* RestartLevel = "restartLevel";      // "sequentialLevel", "trueLevel"
inline constexpr const char* ChangeLanguage = "changeLanguage";  // "oldLanguage", "newLanguage"
inline constexpr const char* TutorCompleted = "tutorCompleted";
inline constexpr const char* PathBuilt = "pathBuilt";            // … , "numberOfConnectedAnimals", "totalNumberOfAnimals"
inline constexpr const char* EmptyCells = "emptyCells";          // "sequentialLevel", "trueLevel"
inline constexpr const char* UseBooster = "useBooster";          // … , "type", "balance"
inline constexpr const char* BoosterFailed = "boosterFailed";    // … , "type", "reason"

// Parameters.
inline constexpr const char* Language = "language";
inline constexpr const char* Minutes = "minutes";
inline constexpr const char* Total = "total";
inline constexpr const char* SequentialLevel = "sequentialLevel";
inline constexpr const char* TrueLevel = "trueLevel";
inline constexpr const char* ExecutionTime = "executionTime";
inline constexpr const char* OldLanguage = "oldLanguage";
inline constexpr const char* NewLanguage = "newLanguage";
inline constexpr const char* NumberOfConnectedAnimals = "numberOfConnectedAnimals";
inline constexpr const char* TotalNumberOfAnimals = "totalNumberOfAnimals";
inline constexpr const char* Type = "type";
inline constexpr const char* Balance = "balance";
inline constexpr const char* Reason = "reason";

// Added by the provider to every event.
inline constexpr const char* UserId = "userID";
inline constexpr const char* EventTime = "eventTime";
inline constexpr const char* SessionNumber = "sessionNumber";

}  // namespace Quorvel::Analytics::AnalyticsEvents
