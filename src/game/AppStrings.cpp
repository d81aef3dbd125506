/*
 * Defines the game's texts and keeps the code of the language in use. Each text is one literal
 * with the English before a bar and the Russian after it, so both languages are edited in one
 * place. The language lives in a single string inside curLang, which setLang writes and getCurLang
 * reads. getTable lists the same texts again beside their field names, in the order they are
 * defined here, for code that looks a text up by name or walks through them. A new text therefore
 * needs both its definition and its row.
 */
#include "game/AppStrings.h"

namespace tallyhaven {

std::string& AppStrings::curLang() {
    // Held in a function so that the language is "ru" from the first text converted anywhere,
    // whatever order the program's statics are built in.
    static std::string lang(RU);
    // The reference is to the one static string, which lasts until the program ends. setLang
    // changes the language by writing through it, so there is no second copy to keep in step.
    return lang;
}

// Copies the characters of the code into the shared string, so the view passed in need not outlive
// the call. The code is stored as given, without a look at getLangs. Texts already converted and
// kept by a caller are not touched from here.
void AppStrings::setLang(std::string_view code) {
    curLang().assign(code);
}

// Gives a reference to the live string, not a snapshot: one kept across a setLang reads the new
// language afterwards. Copy it to compare the language before and after a change.
const std::string& AppStrings::getCurLang() {
    return curLang();
}

// The count of two is part of the return type, and it matches the two halves of every text below.
// A third language would change this signature as well as the literals.
const std::array<std::string_view, 2>& AppStrings::getLangs() {
    return aLangs;
}

// Business names.
const AppString AppStrings::gamburgers{"Gamburgers|Гамбургеры"};
// In UTF-8 a Cyrillic letter takes two bytes, so byte lengths say little about width: both halves
// here have 8 letters, but the English takes 8 bytes and the Russian 16. Cutting a text at a byte
// count could split a letter.
const AppString AppStrings::pizzeria{"Pizzeria|Пиццерия"};
const AppString AppStrings::gameStudio{"Game studio|Игровая студия"};
const AppString AppStrings::electronics{"Electronics|Электроника"};
const AppString AppStrings::casino{"Casino|Казино"};
const AppString AppStrings::airline{"Airline|Авиакомпания"};
const AppString AppStrings::autoconcern{"Autoconcern|Автоконцерн"};
// The Russian is shortened with a full stop, as in spaceTravels below, while the English stands in
// full. Spelling it out makes the name considerably longer.
const AppString AppStrings::oilCompany{"Oil company|Нефт. компания"};
const AppString AppStrings::spaceTravels{"Space travels|Космич. путешес."};

// Business stories; electronicDescription is written but no business shows it.
const AppString AppStrings::gamburgersDescription{
    "It all started with a small roadside grill and a secret sauce recipe. Now the whole neighbourhood "
    "queues up for your burgers.|"
    "Все началось с маленького гриля у дороги и секретного рецепта соуса. Теперь за вашими бургерами "
    "выстраивается очередь со всего района."};
// The compiler joins neighbouring literals with nothing between them, so the space before a
// closing quote is what keeps two words apart. The bar is written right after the last English
// full stop, without a space, because a space on either side of it would belong to one of the
// texts.
const AppString AppStrings::pizzaDescription{
    "Thin crust, a wood-fired oven and a sauce made to an old family recipe. Your pizzeria delivers hot "
    "pizza to every corner of the city.|"
    "Тонкое тесто, дровяная печь и соус по старому семейному рецепту. Ваша пиццерия доставляет горячую пиццу "
    "в любой уголок города."};
const AppString AppStrings::gameStudioDescription{
    "A handful of enthusiasts in a rented basement make games that millions play. Fans all over the world "
    "wait for every new release.|"
    "Горстка энтузиастов в арендованном подвале делает игры, в которые играют миллионы. Каждый новый релиз "
    "ждут поклонники по всему миру."};
const AppString AppStrings::casinoDescription{
    "Bright lights, the clatter of chips and the spinning wheel never stop, day or night. Guests come here "
    "for luck, but the house always wins.|"
    "Яркие огни, стук фишек и вращение колеса не стихают ни днем, ни ночью. Гости приходят сюда за удачей, "
    "но в выигрыше всегда остается заведение."};
const AppString AppStrings::airlineDescription{
    "Your fleet links dozens of cities on every continent. Comfortable seats, flights on schedule and the "
    "best service in the sky.|"
    "Ваш флот связывает десятки городов на всех континентах. Удобные кресла, рейсы точно по расписанию и "
    "лучший сервис в небе."};
// The story for autoconcern, whose field name shares no word with this one. A search by the
// business's field name finds its name but not its story; pizzaDescription and pizzeria differ in
// the same way.
const AppString AppStrings::carsDescription{
    "Your assembly lines turn out everything from city runabouts to luxury sports cars. Your cars are driven "
    "on roads all over the world.|"
    "С ваших конвейеров сходят и городские малолитражки, и роскошные спорткары. Ваши машины ездят по дорогам "
    "всего мира."};
const AppString AppStrings::oilDescription{
    "Drilling rigs at sea and in the desert pump black gold day and night. Whole countries run on fuel from "
    "your refineries.|"
    "Буровые установки в море и в пустыне день и ночь качают черное золото. Целые страны живут на топливе с "
    "ваших заводов."};
const AppString AppStrings::electronicDescription{
    "Your factories assemble phones, laptops and smart gadgets. Almost every home has at least one device "
    "bearing your logo.|"
    "Ваши заводы собирают телефоны, ноутбуки и умные гаджеты. Почти в каждом доме есть хотя бы одно "
    "устройство с вашим логотипом."};

// Manager names; freddyWorker is the pizzeria's offline manager.
const AppString AppStrings::krubWorker{"Grill Master Gus|Гриль-мастер Гас"};
// Has no quote of its own below, unlike krubWorker, whose quote is krubDescription. The same goes
// for freddyWorker, smithWorker, oilWorker and dartWorker.
const AppString AppStrings::chefWorker{"Chef Marco|Шеф Марко"};
const AppString AppStrings::freddyWorker{"Freddy the Courier|Курьер Фредди"};
const AppString AppStrings::airWorker{"Captain Skye|Капитан Скай"};
const AppString AppStrings::smithWorker{"Engineer Smith|Инженер Смит"};
const AppString AppStrings::casinoWorker{"Croupier Vincent|Крупье Винсент"};
// Pairs with auteurDescription. The shared beginning of the field names ties a manager to his
// quote, as nothing in the texts themselves does.
const AppString AppStrings::auteurWorker{"Game Designer Max|Геймдизайнер Макс"};
const AppString AppStrings::stigWorker{"The Silent Racer|Молчаливый гонщик"};
const AppString AppStrings::oilWorker{"Oilman Jack|Нефтяник Джек"};
const AppString AppStrings::dartWorker{"Commander Nova|Командор Нова"};

// Manager quotes and the two generic manager descriptions.
const AppString AppStrings::krubDescription{
    "The secret of a good burger is a hot grill and a little love. Leave the kitchen to me!|"
    "Секрет хорошего бургера — горячий гриль и немного любви. Доверьте кухню мне!"};
// This quote and casinoWorkerDescription keep "Worker" in their field names because
// airlineDescription and casinoDescription are the stories of the businesses. Mixing up
// casinoWorkerDescription and casinoDescription compiles, as both are AppStrings, and shows the
// wrong text.
const AppString AppStrings::airWorkerDescription{
    "Fasten your seat belts! While I am at the controls, every flight leaves on time and lands with a "
    "profit.|"
    "Пристегните ремни! Пока я за штурвалом, каждый рейс вылетает вовремя и приземляется с прибылью."};
const AppString AppStrings::casinoWorkerDescription{
    "Place your bets, ladies and gentlemen! Luck is fickle, but my tables always make money.|"
    "Делайте ваши ставки, дамы и господа! Удача переменчива, но мои столы всегда приносят доход."};
const AppString AppStrings::auteurDescription{
    "Every game I make is a little world of its own. Give me a team and a deadline, and the hits will "
    "follow.|"
    "Каждая моя игра — это маленький мир. Дайте мне команду и сроки, и хиты не заставят себя ждать."};
// Dots in both languages, yet the text is written twice so that it keeps the same two-part form as
// the others.
const AppString AppStrings::stigDescription{"...|..."};
// Names neither a person nor a business, so it fits any manager who has no quote of his own.
const AppString AppStrings::managerDescription{
    "Controls the business instead of you (line is filled automatically).|"
    "Управляет бизнесом за вас (автоматическое заполение линии)."};
// Gives no figure for the share of the profit, so the text stays true if that share changes.
const AppString AppStrings::offlineManagerDescription{
    "Will give you percent of profit while you is gone.|"
    "Будет приносить вам часть прибыли пока вы не в игре."};

// Business rows and the business control panel.
const AppString AppStrings::upgrade{"Upgrade|Улучшить"};
// A label on its own, without a colon or a trailing space. Whatever sets a value beside it has to
// supply the separator.
const AppString AppStrings::profit{"Profit|Прибыль"};
const AppString AppStrings::time{"Time|Время"};
const AppString AppStrings::averageProfit{"Av. profit|Ср. прибыль"};
const AppString AppStrings::level{"Level|Уровень"};
// One of three ways to write seconds here: this one and secForBangers read "sec", while secShort
// is a single letter.
const AppString AppStrings::sec{"sec|сек"};
const AppString AppStrings::min{"min|мин"};
// The same words in both languages as buy in the shop. They are separate fields, so changing one
// leaves the other as it was.
const AppString AppStrings::buyAmount{"Buy|Купить"};
// Differs from reachedMax only by the full stop in the Russian, so taking one for the other goes
// unnoticed in English.
const AppString AppStrings::buyMax{"Max|Макс"};
const AppString AppStrings::awayFor{"Away for|Вас не было"};
// One-letter units with no space in them. The Russian letters are Cyrillic, so secShort's Russian
// half is a different character from a Latin c, though the two look alike.
const AppString AppStrings::hoursShort{"h|ч"};
const AppString AppStrings::daysShort{"d|д"};
const AppString AppStrings::secShort{"s|с"};
// The 24 is plain text, written once in each language. If the limit on offline earnings changes,
// both halves have to be edited by hand.
const AppString AppStrings::awayCapped{"Earnings stop at 24 hours|Доход копится не дольше 24 часов"};
// The full wording for a heading; offlineProfit below is the shortened one. In Russian they differ
// in the noun too, so one is not simply the other cut down.
const AppString AppStrings::offlineProfitHeading{"Offline profit|Офлайн прибыль"};
const AppString AppStrings::notation{"Numbers|Числа"};
// The short form of upgradePoints, which shows it in brackets after the full words. Changing the
// abbreviation in either language means changing both fields. The row's name is the field's,
// capitals included.
const AppString AppStrings::UP{"UP|ОУ"};
const AppString AppStrings::createNewBusiness{"Unlock new business|Открыть новый бизнес"};
const AppString AppStrings::availableUpgrades{"Available upgrades|Доступные улучшения"};
const AppString AppStrings::upgradePoints{"Upgrade points (UP)|Очки улучшений (ОУ)"};
const AppString AppStrings::noUpgrades{"No upgrades.|Улучшений нет."};
const AppString AppStrings::manager{"Manager|Менеджер"};
const AppString AppStrings::offlineManager{"Offline - manager|Офлайн - менеджер"};
// The Russian drops the noun and says only "random", so it relies on standing where a manager's
// name is expected.
const AppString AppStrings::defaultOfflineManager{"Random Manager|Случайный"};
const AppString AppStrings::tapToHire{"Tap to hire|Нажмите, чтобы нанять"};
const AppString AppStrings::offlineProfit{"Off. profit|Офл. доход"};
const AppString AppStrings::reachedMax{"Max|Макс."};
const AppString AppStrings::tutorialText1{
    "Click on lighting area while line is not fill.|"
    "Кликайте по подсвеченной области пока не заполнится линия."};
// Quotes the label of upgrade in both languages. If that label is renamed, this text and
// longTapDescription must follow, or the tutorial names a button the player cannot find. The
// English quotation marks need a backslash inside the literal; the Russian ones are other
// characters and need none.
const AppString AppStrings::tutorialText2{
    "Press \"Upgrade\" to increase the profit of your business.|"
    "Нажмите «Улучшить», чтобы увеличить прибыль бизнеса."};
const AppString AppStrings::tutorialText3{
    "Tap the business icon to open its control menu. There you will find full information about the "
    "business, new functions and upgrades.|"
    "Нажмите на иконку бизнеса, чтобы открыть меню управления. В нем собраны полная информация о бизнесе, "
    "новые функции и улучшения."};

// Game screen, save effect and settings.
const AppString AppStrings::loadAd{"Ad loading...|Загрузка рекламы..."};
// Mentions the two mini-games in lower case and within a sentence, so it is written out instead of
// being put together from roulette and buySell.
const AppString AppStrings::houseAdTagline{
    "Spin the roulette or trade gold: two mini-games in the bottom bar.|"
    "Рулетка и торговля золотом: две мини-игры на нижней панели."};
const AppString AppStrings::adBadge{"Ad|Реклама"};
const AppString AppStrings::presents{"presents|представляет"};
// The line break is part of the text and placed separately for each language. It does not divide
// the languages; only the bar does that.
const AppString AppStrings::gameSaved{"Game\nsaved|Игра\nсохранена"};
// Here the languages break after different amounts of text: one word in English, two in Russian.
// The break therefore cannot be worked out from the other half.
const AppString AppStrings::saveFailed{"Save\nfailed|Не удалось\nсохранить"};
const AppString AppStrings::notSaving{"Playing\nwithout saving|Игра\nбез сохранения"};
const AppString AppStrings::settings{"Settings|Настройки"};
const AppString AppStrings::sound{"Sound|Звуки"};
const AppString AppStrings::music{"Music|Музыка"};
const AppString AppStrings::lang{"Language|Язык"};
const AppString AppStrings::author{"Developer|Разработчик"};

// Save codes.
const AppString AppStrings::saveExport{"Export|Экспорт"};
const AppString AppStrings::saveImport{"Import|Импорт"};
// Success and failure of the copy have separate texts, so the player can tell whether the
// clipboard really holds the code before relying on it.
const AppString AppStrings::saveCodeCopied{
    "Save code copied to the clipboard|Код сохранения скопирован в буфер обмена"};
const AppString AppStrings::saveCodeNotCopied{
    "Could not copy to the clipboard|Не удалось скопировать в буфер обмена"};
// This and the next four texts tell apart the ways an import can fail: nothing on the clipboard,
// something that is no save code, a code from a newer version, a damaged code, and a game that
// could not be loaded. Each points the player to a different remedy, so they are not
// interchangeable.
const AppString AppStrings::saveCodeEmpty{"The clipboard is empty|Буфер обмена пуст"};
const AppString AppStrings::saveCodeForeign{
    "The clipboard holds no Tallyhaven save code|В буфере нет кода сохранения Tallyhaven"};
const AppString AppStrings::saveCodeNewer{
    "The code is from a newer version of the game|Код из более новой версии игры"};
const AppString AppStrings::saveCodeDamaged{
    "The save code is damaged or cut short|Код сохранения поврежден или неполон"};
// Says outright that nothing changed. That holds only when the failed load has left the current
// game as it was, so this text must not be used after a partial change.
const AppString AppStrings::saveCodeNotLoaded{
    "Could not load the game; nothing changed|Игра не загружена, ничего не изменилось"};
const AppString AppStrings::importTitle{"Load this game?|Загрузить эту игру?"};
const AppString AppStrings::importMoney{"Money|Деньги"};
const AppString AppStrings::importStars{"Stars|Звезды"};
const AppString AppStrings::importBusinesses{"Businesses open|Открыто бизнесов"};
const AppString AppStrings::importSaved{"Saved|Сохранена"};
// A promise to the player: it is true only if the current game is set aside before the imported
// one takes its place.
const AppString AppStrings::importKeepsBackup{
    "Your current game will be kept as a backup.|Текущая игра останется в резервной копии."};
const AppString AppStrings::importConfirm{"Load|Загрузить"};
const AppString AppStrings::importCancel{"Cancel|Отмена"};
const AppString AppStrings::homeScreenTitle{"Keep your game safe|Сберегите свою игру"};
// Refers to the labels of settings and saveExport. In Russian the word for Settings is in another
// grammatical case, so it cannot be pasted in from that label, and a renaming has to be carried
// over by hand. The 7 days are written out in both languages.
const AppString AppStrings::homeScreenAdvice{
    "This browser may delete the game after 7 days without a visit. Add Tallyhaven to the Home "
    "Screen to keep it. Your save code is in Settings, under Export.|"
    "Этот браузер может стереть игру, если не заходить в нее 7 дней. Добавьте Tallyhaven на экран "
    "«Домой», чтобы она сохранилась. Код сохранения — в Настройках, кнопка «Экспорт»."};

// Shop.
const AppString AppStrings::shop{"Shop|Магазин"};
const AppString AppStrings::cost{"Cost|Стоимость"};
const AppString AppStrings::buy{"Buy|Купить"};
const AppString AppStrings::activate{"Activate|Актив."};
// The Russian word means recovery, not waiting. The three multiplier descriptions below use the
// same pair of words before their waiting times, so a change here should be made there too.
const AppString AppStrings::waiting{"Waiting|Восстановление"};
const AppString AppStrings::exchangeStars{"Exchange stars|Обменять звезды"};
// The 20% is text in both languages and has to agree with the exchange it describes. exchangeStars
// is the same label without the bonus.
const AppString AppStrings::exchangeStarsWithProfit{"Exchange stars (+20%)|Обменять звезды (выгода 20%)"};
const AppString AppStrings::exchangeStarsDescription{
    "Exchange stars for more in-game money.|"
    "Обменяет ваши звезды на большое количество внутриигровых денег."};
const AppString AppStrings::clickMultiplierTitle{"Power click|Усиленный клик"};
// States a factor of 5, a run of 10 seconds and a wait of 120. The Russian spells the factor as a
// word, "пятикратный", so a search for the digit finds only the English half.
const AppString AppStrings::clickMultiplierDescription{
    "You get 5 clicks for one 10 sec.\nWaiting - 120 sec.|"
    "Вы получите пятикратный клик на 10 сек.\nВосстановление - 120 сек."};
const AppString AppStrings::profitMultiplierTitle{"More profit|Увеличенный доход"};
// Factor 5, 20 seconds of effect and 170 of waiting, as digits in both languages. These are copies
// for the player to read; editing them does not alter the effect.
const AppString AppStrings::profitMultiplierDescription{
    "Any your profit increase in 5 times 20 sec.\nWaiting - 170 sec.|"
    "Любой ваш доход увеличивается в 5 раз на 20 сек.\nВосстановление - 170 сек."};
const AppString AppStrings::speedMultiplierTitle{"Speed working|Ускоренная работа"};
// Factor 5, 15 seconds of effect and 150 of waiting. All three multipliers share the factor but
// not the times, so a description copied from a neighbour needs both times corrected.
const AppString AppStrings::speedMultiplierDescription{
    "Working speed of your businesses increase in 5 times 15 sec.\nWaiting - 150 sec.|"
    "Скорость работы всех бизнесов увеличится в 5 раз на 15 сек.\nВосстановление - 150 сек."};
const AppString AppStrings::longTapTitle{"Long tap|Долгое нажатие"};
const AppString AppStrings::longTapDescription{
    "With this improvement you can hold down the \"Upgrade\" button to upgrade a business many times in a "
    "row.|"
    "Это улучшение позволяет удерживать кнопку «Улучшить», чтобы улучшать бизнес много раз подряд."};

// Tasks and the points ladder.
const AppString AppStrings::missions{"Tasks|Задания"};
// Reads "Prize" in English just like prize in the roulette, but the Russian differs: a reward
// here, winnings there. Using the wrong one shows only in Russian.
const AppString AppStrings::award{"Prize|Награда"};
const AppString AppStrings::missionComplete{"Task completed!|Задание выполнено!"};
const AppString AppStrings::points{"Points|Очки"};
const AppString AppStrings::pointsDescription{
    "You earn points for completing tasks, opening businesses, tapping and playing the mini-games. The more "
    "businesses you have open, the more points you get.|"
    "Очки начисляются за выполнение заданий, открытие бизнесов, нажатия и мини-игры. Чем больше у вас "
    "открытых бизнесов, тем больше очков вы получаете."};
// The colon belongs to this text in both languages, while nextAward and needPoints have none. Code
// that adds its own colon would double it here.
const AppString AppStrings::yourPoints{"Your points:|Ваши очки:"};
const AppString AppStrings::nextAward{"Next prize|След. награда"};
const AppString AppStrings::needPoints{"Need points|Требуется"};
// The English names the stars, the Russian says only "collect". If the prize were something other
// than stars, only the English would become wrong.
const AppString AppStrings::getPrize{"Get stars|Забрать"};
const AppString AppStrings::receivedPrizes{"Received prizes|Полученные призы"};
// The amount is grouped with ordinary spaces, so a line may be wrapped inside the number or after
// the dollar sign wherever text is broken at spaces.
const AppString AppStrings::moneyEarner10kTitle{"The first $ 10 000|Первые $ 10 000"};
const AppString AppStrings::moneyEarner10kDescription{
    "Earn $ 10 000 to complete this task and receive the prize.|"
    "Заработайте $ 10 000, чтобы получить награду."};
const AppString AppStrings::moneyEarner1mTitle{"The first million|Первый $ 1 миллион"};
const AppString AppStrings::moneyEarner1mDescription{
    "Earn $ 1 000 000 to complete this task and receive the prize.|"
    "Заработайте $ 1 000 000, чтобы получить награду."};
const AppString AppStrings::moneyEarner1bTitle{"The first billion|Первый $ 1 миллиард"};
// From a billion up the amount is shortened to a Latin letter, B here and T in the next task, in
// the Russian half as well. The two earlier tasks write their zeros out.
const AppString AppStrings::moneyEarner1bDescription{
    "Earn $ 1 B to complete this task and receive the prize.|"
    "Заработайте $ 1 B, чтобы получить награду."};
const AppString AppStrings::moneyEarner1tTitle{"The first trillion|Первый $ 1 триллион"};
const AppString AppStrings::moneyEarner1tDescription{
    "Earn $ 1 T to complete this task and receive the prize.|"
    "Заработайте $ 1 T, чтобы получить награду."};
const AppString AppStrings::clickerMissionTitle{"Master of clickers|Мастер кликеров"};
// The count of 100 stands only in the description; the title has no number to keep in step.
const AppString AppStrings::clickerMissionDescription{"Click 100 times.|Кликните 100 раз."};
const AppString AppStrings::goldenDollarMissionTitle{"Golden dollar|Золотой доллар"};
const AppString AppStrings::goldenDollarMissionDescription{
    "Find golden dollar and click on it.|"
    "Найдите золотой доллар и кликните по нему."};
const AppString AppStrings::rouletteDoubleMasterTitle{"Master of roulette 1|Мастер рулетки 1"};
// The title numbers the tasks 1, 2, 3, whereas the descriptions ask for 2, 3 and 5 wins in a row.
// The Russian word for "times" changes with the number, "2 раза" but "5 раз", so swapping the
// digit alone is not enough.
const AppString AppStrings::rouletteDoubleMasterDescription{
    "Win the \"Roulette\" mini-game 2 times in a row.|"
    "Выиграйте в мини-игре «Рулетка» 2 раза подряд."};
const AppString AppStrings::rouletteTrippleMasterTitle{"Master of roulette 2|Мастер рулетки 2"};
const AppString AppStrings::rouletteTrippleMasterDescription{
    "Win the \"Roulette\" mini-game 3 times in a row.|"
    "Выиграйте в мини-игре «Рулетка» 3 раза подряд."};
const AppString AppStrings::rouletteFifthMasterTitle{"Master of roulette 3|Мастер рулетки 3"};
const AppString AppStrings::rouletteFifthMasterDescription{
    "Win the \"Roulette\" mini-game 5 times in a row.|"
    "Выиграйте в мини-игре «Рулетка» 5 раз подряд."};
// The digit in the field name is the price multiple, not the number in the title: Title2, Title3
// and Title5 read "Gold seller" 1, 2 and 3. For the last one, gold bought at 10 must be sold at
// 50.
const AppString AppStrings::buySellMissionTitle2{"Gold seller 1|Золотой продавец 1"};
const AppString AppStrings::buySellMissionDescription2{
    "In the \"Buy/sell\" mini-game, sell gold for 2 times the price you bought it at.|"
    "Продайте золото в мини-игре «Покупка/продажа» в 2 раза дороже, чем купили."};
const AppString AppStrings::buySellMissionTitle3{"Gold seller 2|Золотой продавец 2"};
const AppString AppStrings::buySellMissionDescription3{
    "In the \"Buy/sell\" mini-game, sell gold for 3 times the price you bought it at.|"
    "Продайте золото в мини-игре «Покупка/продажа» в 3 раза дороже, чем купили."};
const AppString AppStrings::buySellMissionTitle5{"Gold seller 3|Золотой продавец 3"};
const AppString AppStrings::buySellMissionDescription5{
    "In the \"Buy/sell\" mini-game, sell gold for 5 times the price you bought it at.|"
    "Продайте золото в мини-игре «Покупка/продажа» в 5 раз дороже, чем купили."};

// Mini-games.
const AppString AppStrings::roulette{"Roulette|Рулетка"};
// Quotes the label of play in both languages, and the two have to stay the same. It also describes
// where things stand on the screen, so a new layout can make it untrue.
const AppString AppStrings::rouletteDescription{
    "Press \"Play\" to spin the roulette. Below it you will find the card variants for each slot and the "
    "buttons that set your bid.|"
    "Нажмите «Играть», чтобы запустить рулетку. Под ней находятся варианты карт для каждой ячейки и кнопки "
    "для выбора ставки."};
// Three lines in each language, the first two holding two payouts set apart by runs of spaces.
// Those spaces imitate columns, so rewording the left payout moves the right one. The literals are
// cut in the middle of lines: "\n5 " and "identical = x 200" join into the last one. The figures
// are text and must match what the roulette pays: x 5, x 25, x 10, x 50 and x 200.
const AppString AppStrings::rouletteCombinations{
    "2 : 2 identical = x 5       3 : 2 identical = x 25\n3 identical = x 10            4 identical = x 50\n5 "
    "identical = x 200|"
    "2 : 2 совпадения = x 5       3 : 2 совпадения = x 25\n3 совпадения = x 10            4 совпадения = x "
    "50\n5 совпадений = x 200"};
const AppString AppStrings::combinations{"Combinations|Комбинации"};
const AppString AppStrings::description{"Description|Описание"};
const AppString AppStrings::variants{"Variants|Варианты"};
const AppString AppStrings::bid{"Bid|Ставка"};
const AppString AppStrings::prize{"Prize|Выигрыш"};
const AppString AppStrings::play{"Play|Играть"};
const AppString AppStrings::updateVariants{"Update variants|Обновить варианты"};
// The slash is an ordinary character here; only the bar separates the languages. The three gold
// seller descriptions quote this name in full.
const AppString AppStrings::buySell{"Buy/sell|Покупка/продажа"};
const AppString AppStrings::gold{"Gold|Золото"};
// The limit of 50 seconds is written in both languages and has to follow the game's own timing.
const AppString AppStrings::buySellDescriptionGold{
    "Buy gold while it is cheap and sell it when the price goes up. Gold you have bought must be sold within "
    "50 seconds.|"
    "Покупайте золото, пока оно дешевое, и продавайте, когда цена вырастет. Купленное золото нужно продать в "
    "течение 50 секунд."};
const AppString AppStrings::currentRate{"Current rate|Текущий курс"};
const AppString AppStrings::pcs{"PCs|шт"};
const AppString AppStrings::sell{"Sell|Продать"};
// The 10 is in the label, so the button must really skip that many seconds.
const AppString AppStrings::skip10sec{"Skip 10 sec|Пропустить 10 сек"};
// Says "some stars" without a number, so the price of unlocking can change without touching the
// text. The break sets the state on the first line and the advice on the second.
const AppString AppStrings::simpleLockDescription{
    "Blocked.\nCollect some stars to unlock this mini-game.|"
    "Заблокировано.\nНаберите немного звезд, чтобы разблокировать."};
const AppString AppStrings::tapToUnlock{"Tap to unlock it now|Нажмите, чтобы открыть"};
// The Russian uses another word for a manager than the label manager does, so a search for that
// label's word does not find this text.
const AppString AppStrings::hireManagerFirst{"Hire a manager first|Сначала наймите управляющего"};
const AppString AppStrings::turnYourPhone{"Turn your phone sideways to play|Поверните телефон, чтобы играть"};
const AppString AppStrings::pasteSaveCode{"Paste the save code here|Вставьте сюда код сохранения"};
// The same wording as importCancel, kept as a separate field, so the import dialog can be reworded
// alone.
const AppString AppStrings::cancel{"Cancel|Отмена"};

// Texts that no screen shows at present.
const AppString AppStrings::playMarketText{
    "The game is now available\non Android!|"
    "Игра теперь доступна\nна Android!"};
const AppString AppStrings::playMarketButtonText{"Get it on\nGoogle Play|Скачать в\nGoogle Play"};
const AppString AppStrings::close{"Close|Закрыть"};
const AppString AppStrings::apply{"Apply|Применить"};
// The Russian half is typed in Latin letters that look like the Cyrillic ones in sec. A search for
// the Cyrillic word misses it, and retyping it in Cyrillic would change the characters a font has
// to supply.
const AppString AppStrings::secForBangers{"sec|cek"};
const AppString AppStrings::lessThan{"less than|менее"};
// Includes the word "level", which availableFrom2 leaves out, so only a level number makes sense
// after this one.
const AppString AppStrings::availableFrom1{"Available from level|Доступно с уровня"};
const AppString AppStrings::availableFrom2{"Available from|Доступно от"};
const AppString AppStrings::increaseProfit{"Increase profit|Увеличить прибыль"};
const AppString AppStrings::decreaseTime{"Decrease time|Сократить время"};
const AppString AppStrings::buyRate{"Purchase rate|Курс покупки"};
const AppString AppStrings::realEstate{"Real estate|Недвижимость"};
const AppString AppStrings::maxChange{"Max. change|Макс. изменение"};
const AppString AppStrings::minRate{"Min. rate|Мин. курс"};
const AppString AppStrings::hire{"Hire|Нанять"};
// The same English as offlineProfitHeading, but another Russian noun, the one that offlineProfit
// shortens.
const AppString AppStrings::offlineProfitFull{"Offline profit|Офлайн-доход"};
const AppString AppStrings::increaseGamburgersProfitTitle{"Juicy burgers|Сочные бургеры"};
const AppString AppStrings::increaseGamburgersProfitDescription{
    "Raises the profit of the hamburger business.|"
    "Увеличивает прибыль от продажи гамбургеров."};

// Gives a view of a table that is built on the first call and then stays for the whole run, so
// callers may keep the span. Rows hold the addresses of the texts, not copies. Building the table
// therefore reads none of them, but following a row's pointer needs the text to have been
// constructed already.
std::span<const AppStrings::Row> AppStrings::getTable() {
// Turns a field into its name and its address, so the two cannot drift apart: ROW(UP) becomes
// Row{"UP", &AppStrings::UP}. Renaming a field renames its row too, which matters to any code that
// looks a text up by its old name.
#define ROW(field)                 \
    Row {                          \
#field, &AppStrings::field \
    }
    // The array takes its size from the rows. A misspelt field does not compile, but a text left
    // out here goes unreported and is simply missing from the table. A row entered twice would
    // compile as well.
    static const Row rows[] = {
        ROW(gamburgers),
        ROW(pizzeria),
        ROW(gameStudio),
        ROW(electronics),
        ROW(casino),
        ROW(airline),
        ROW(autoconcern),
        ROW(oilCompany),
        ROW(spaceTravels),
        ROW(gamburgersDescription),
        ROW(pizzaDescription),
        ROW(gameStudioDescription),
        ROW(casinoDescription),
        ROW(airlineDescription),
        ROW(carsDescription),
        ROW(oilDescription),
        ROW(electronicDescription),
        ROW(krubWorker),
        ROW(chefWorker),
        ROW(freddyWorker),
        ROW(airWorker),
        ROW(smithWorker),
        ROW(casinoWorker),
        ROW(auteurWorker),
        ROW(stigWorker),
        ROW(oilWorker),
        ROW(dartWorker),
        ROW(krubDescription),
        ROW(airWorkerDescription),
        ROW(casinoWorkerDescription),
        ROW(auteurDescription),
        ROW(stigDescription),
        ROW(managerDescription),
        ROW(offlineManagerDescription),
        ROW(upgrade),
        ROW(profit),
        ROW(time),
        ROW(averageProfit),
        ROW(level),
        ROW(sec),
        ROW(min),
        ROW(buyAmount),
        ROW(buyMax),
        ROW(awayFor),
        ROW(hoursShort),
        ROW(daysShort),
        ROW(secShort),
        ROW(awayCapped),
        ROW(offlineProfitHeading),
        ROW(notation),
        ROW(UP),
        ROW(createNewBusiness),
        ROW(availableUpgrades),
        ROW(upgradePoints),
        ROW(noUpgrades),
        ROW(manager),
        ROW(offlineManager),
        ROW(defaultOfflineManager),
        ROW(tapToHire),
        ROW(offlineProfit),
        ROW(reachedMax),
        ROW(tutorialText1),
        ROW(tutorialText2),
        ROW(tutorialText3),
        ROW(loadAd),
        ROW(houseAdTagline),
        ROW(adBadge),
        ROW(presents),
        ROW(gameSaved),
        ROW(saveFailed),
        ROW(notSaving),
        ROW(settings),
        ROW(sound),
        ROW(music),
        ROW(lang),
        ROW(author),
        ROW(saveExport),
        ROW(saveImport),
        ROW(saveCodeCopied),
        ROW(saveCodeNotCopied),
        ROW(saveCodeEmpty),
        ROW(saveCodeForeign),
        ROW(saveCodeNewer),
        ROW(saveCodeDamaged),
        ROW(saveCodeNotLoaded),
        ROW(importTitle),
        ROW(importMoney),
        ROW(importStars),
        ROW(importBusinesses),
        ROW(importSaved),
        ROW(importKeepsBackup),
        ROW(importConfirm),
        ROW(importCancel),
        ROW(homeScreenTitle),
        ROW(homeScreenAdvice),
        ROW(shop),
        ROW(cost),
        ROW(buy),
        ROW(activate),
        ROW(waiting),
        ROW(exchangeStars),
        ROW(exchangeStarsWithProfit),
        ROW(exchangeStarsDescription),
        ROW(clickMultiplierTitle),
        ROW(clickMultiplierDescription),
        ROW(profitMultiplierTitle),
        ROW(profitMultiplierDescription),
        ROW(speedMultiplierTitle),
        ROW(speedMultiplierDescription),
        ROW(longTapTitle),
        ROW(longTapDescription),
        ROW(missions),
        ROW(award),
        ROW(missionComplete),
        ROW(points),
        ROW(pointsDescription),
        ROW(yourPoints),
        ROW(nextAward),
        ROW(needPoints),
        ROW(getPrize),
        ROW(receivedPrizes),
        ROW(moneyEarner10kTitle),
        ROW(moneyEarner10kDescription),
        ROW(moneyEarner1mTitle),
        ROW(moneyEarner1mDescription),
        ROW(moneyEarner1bTitle),
        ROW(moneyEarner1bDescription),
        ROW(moneyEarner1tTitle),
        ROW(moneyEarner1tDescription),
        ROW(clickerMissionTitle),
        ROW(clickerMissionDescription),
        ROW(goldenDollarMissionTitle),
        ROW(goldenDollarMissionDescription),
        ROW(rouletteDoubleMasterTitle),
        ROW(rouletteDoubleMasterDescription),
        ROW(rouletteTrippleMasterTitle),
        ROW(rouletteTrippleMasterDescription),
        ROW(rouletteFifthMasterTitle),
        ROW(rouletteFifthMasterDescription),
        ROW(buySellMissionTitle2),
        ROW(buySellMissionDescription2),
        ROW(buySellMissionTitle3),
        ROW(buySellMissionDescription3),
        ROW(buySellMissionTitle5),
        ROW(buySellMissionDescription5),
        ROW(roulette),
        ROW(rouletteDescription),
        ROW(rouletteCombinations),
        ROW(combinations),
        ROW(description),
        ROW(variants),
        ROW(bid),
        ROW(prize),
        ROW(play),
        ROW(updateVariants),
        ROW(buySell),
        ROW(gold),
        ROW(buySellDescriptionGold),
        ROW(currentRate),
        ROW(pcs),
        ROW(sell),
        ROW(skip10sec),
        ROW(simpleLockDescription),
        ROW(tapToUnlock),
        ROW(hireManagerFirst),
        ROW(turnYourPhone),
        ROW(pasteSaveCode),
        ROW(cancel),
        ROW(playMarketText),
        ROW(playMarketButtonText),
        ROW(close),
        ROW(apply),
        ROW(secForBangers),
        ROW(lessThan),
        ROW(availableFrom1),
        ROW(availableFrom2),
        ROW(increaseProfit),
        ROW(decreaseTime),
        ROW(buyRate),
        ROW(realEstate),
        ROW(maxChange),
        ROW(minRate),
        ROW(hire),
        ROW(offlineProfitFull),
        ROW(increaseGamburgersProfitTitle),
        ROW(increaseGamburgersProfitDescription),
    };
#undef ROW
    // The array converts to a span that carries its length, so callers need no end marker and no
    // separate count.
    return rows;
}

}  // namespace tallyhaven
