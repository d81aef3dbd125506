// Every flow of the browser test in WebKit: WebKitGTK's MiniBrowser under Xvfb, through WebKitWebDriver.
import { everyFlow } from "./browserFlows.mjs";

everyFlow("webkit");
